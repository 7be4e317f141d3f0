/*
 * Drives the start-up consent flow from UserManage::init through the privacy window to the login
 * step that the store calls for, then the identity check on its own. Most tests set platform and
 * user state first, call into a window's handlers directly, and read the outcome from the stack of
 * windows in the windows root, the user_privacy notices and UserData. That state is shared by
 * singletons, so a table-driven test has to clear the windows and set the state anew for each row
 * before it acts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/display/TextView.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "framework/mobile/ZVNCallJava.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "game/gameData/UserData.h"
#include "game/layer/IDCardLoginWin.h"
#include "game/layer/LoginWin.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/UserManage.h"
#include "game/layer/UserPrivacyNO.h"
#include "game/layer/UserPrivacyV1.h"
#include "platform/app/AppEvents.h"
#include "platform/display/FilledRect.h"
#include "platform/native/DesktopExtension.h"
#include "platform/native/ExtensionHost.h"

namespace {

class ConsentTest : public ScreenFixture {
 protected:
  // The clip names of the windows in the top-level windows root, bottom to top.
  static std::vector<std::string> rootWindows() {
    // Comparing the whole list checks the stacking order too, and an empty vector means that no
    // window is open.
    std::vector<std::string> names;
    for (const auto& view : WindowsLayer::windowsRoot()->childList) names.push_back(view->className);
    return names;
  }
  template <class T>
  static std::shared_ptr<T> top() {
    // Gives null both for an empty root and for a topmost window of another type, so callers that
    // dereference it at once depend on the window stack being what they expect.
    const auto& list = WindowsLayer::windowsRoot()->childList;
    return list.empty() ? nullptr : std::dynamic_pointer_cast<T>(list.back());
  }
  EventCounter consentNotices{"user_privacy"};
};

// With consent already given, init sends one notice in every row, even where no window opens. A
// login window needs both the real-name setting (the argument 1) and a user who is not logged in.
// The other-store row shows that the setting made by onTapTap(1) survives the later change of
// store.
TEST_F(ConsentTest, WithConsentTheLoginStepFollowsStoreAndRealNameSetting) {
  struct Case {
    std::string label;
    std::function<void()> profile;
    int loggedIn;
    std::vector<std::string> windows;
  };
  const std::vector<Case> cases = {
      {"defaults", [] {}, 0, {}},
      {"app store, real name", [] { PlatformAttribute::onAppStore(1); }, 0, {"IDCardLoginWinUI"}},
      {"app store", [] { PlatformAttribute::onAppStore(); }, 0, {}},
      {"tap tap, real name", [] { PlatformAttribute::onTapTap(1); }, 0, {"LoginWinUI"}},
      {"tap tap", [] { PlatformAttribute::onTapTap(); }, 0, {}},
      {"other store, real name", [] { PlatformAttribute::onTapTap(1); PlatformAttribute::onXiaoMi(); }, 0,
       {"LoginWinUI"}},
      {"app store, real name, logged in", [] { PlatformAttribute::onAppStore(1); }, 1, {}},
      {"tap tap, real name, logged in", [] { PlatformAttribute::onTapTap(1); }, 1, {}},
  };
  for (const Case& c : cases) {
    // Windows, mobile state and platform attributes outlive a row, so they are cleared before the
    // profile runs. Clearing after it would wipe the store the row has just chosen.
    WindowsLayer::windowsRoot()->removeAllChild(false);
    MobileInterface::state() = {};
    PlatformAttribute::reset();
    c.profile();
    UserData::instance().userPrivacy = true;
    UserData::instance().isTaptapLogin = c.loggedIn;
    consentNotices.count = 0;

    UserManage::instance().init();
    EXPECT_EQ(rootWindows(), c.windows) << c.label;
    EXPECT_EQ(consentNotices.count, 1) << c.label;
    // The other-store row opens a LoginWin as well, so the store is compared too and the button is
    // expected only under TAP_TAP.
    if (auto login = top<LoginWin>(); login && MobileInterface::state().store == MobileInterface::TAP_TAP) {
      EXPECT_TRUE(login->getBtn("onTapLogin")->visible) << c.label;
    }
  }
}

// Without consent init stops at the privacy window and sends no notice. The profile would ask for
// an identity check, which makes the later step visible once the user agrees.
TEST_F(ConsentTest, ThePrivacyWindowStaysUntilAgreedAndRefusalReturnsToIt) {
  PlatformAttribute::onAppStore(1);
  UserManage::instance().init();
  ASSERT_EQ(rootWindows(), (std::vector<std::string>{"UserPrivacyUI"}));
  EXPECT_EQ(consentNotices.count, 0);

  // Held for the whole test, because top() finds the refusal window instead while that lies above.
  auto privacy = top<UserPrivacyV1>();
  // Trying to log in before agreeing only writes a request into txt2. It neither opens a window
  // nor closes this one.
  privacy->onTapLogin();
  EXPECT_EQ(privacy->getTxt("txt2")->text(), "请先同意用户隐私政策");
  EXPECT_EQ(rootWindows(), (std::vector<std::string>{"UserPrivacyUI"}));

  // Two rounds show that refusing can be repeated: each onNO stacks one refusal window on the
  // privacy window, and its onOK removes just that one.
  for (int i = 0; i < 2; ++i) {
    privacy->onNO();
    ASSERT_EQ(rootWindows(), (std::vector<std::string>{"UserPrivacyUI", "UserPrivacyNoUI"}));
    top<UserPrivacyNO>()->onOK();
    EXPECT_EQ(rootWindows(), (std::vector<std::string>{"UserPrivacyUI"}));
  }
  EXPECT_FALSE(UserData::instance().userPrivacy);

  // Agreeing does three things in one call: it records the consent, sends the single notice and
  // replaces the privacy window with the login step, here the identity window.
  privacy->onOK();
  EXPECT_TRUE(UserData::instance().userPrivacy);
  EXPECT_EQ(consentNotices.count, 1);
  EXPECT_EQ(rootWindows(), (std::vector<std::string>{"IDCardLoginWinUI"}));
}

TEST_F(ConsentTest, TheDarkBackgroundTakesEveryTapMeantForTheScreenBelow) {
  // The button fills the whole 480 by 960 screen, so a tap that got past the background at any
  // height would be counted.
  auto button = std::make_shared<pf::FilledRect>(480, 960, 0x00FF00);
  int taps = 0;
  button->addListener(pf::DisplayEventType::Click, [&](pf::DisplayEvent&) { ++taps; });
  WorldManage::game()->myClip->addChild(button);

  UserManage::instance().init();
  // Near the top edge, in the middle and near the bottom edge, to show that the background reaches
  // over the full height.
  for (double y : {20.0, 480.0, 940.0}) tap(240, y);
  EXPECT_EQ(taps, 0);
  // The default profile has no login step, so nothing covers the button after agreement. The one
  // counted tap proves that the button worked and that the earlier zero came from the background.
  top<UserPrivacyV1>()->onOK();
  tap(240, 480);
  EXPECT_EQ(taps, 1);
}

TEST_F(ConsentTest, ThePolicyOpensInTheBrowserOrElseInTheHelpWindow) {
  std::vector<std::string> opened;
  // Stands in for the browser: it records each address and returns true to report it as opened.
  pf::Runtime::get().app().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    std::string url, store;
    int language;
    bool publisherDocuments;  // the store's own and the English document are set
    std::string expected;     // empty: the help window
  };
  const std::string policy = "https://publisher.test/privacy";
  // The rows go down the order of choice: the configured address wins over all others, then the
  // store's own document, then the English one for language 2. With language 1 on the pc store, or
  // with no documents set, the help window is what remains.
  const std::vector<Case> cases = {
      {policy, "xiaomiCOM", 2, true, policy},
      {"", "xiaomiCOM", 2, true, "https://publisher.test/xiaomi"},
      {"", "pc", 2, true, "https://publisher.test/en"},
      {"", "pc", 1, true, ""},
      {"", "xiaomiCOM", 2, false, ""},  // the desktop build has no documents at all
  };
  for (const Case& c : cases) {
    WindowsLayer::windowsRoot()->removeAllChild(false);
    // Emptied for each row, or an address from an earlier row would fail the rows that expect the
    // help window.
    opened.clear();
    OpenPlatformInterface::state().userPrivacyURL = c.url;
    OpenPlatformInterface::state().xiaomiPrivacyURL = c.publisherDocuments ? "https://publisher.test/xiaomi" : "";
    OpenPlatformInterface::state().enPrivacyURL = c.publisherDocuments ? "https://publisher.test/en" : "";
    MobileInterface::state().store = c.store;
    OpenPlatformInterface::state().language = c.language;
    UserManage::instance().addUserPrivacy();
    top<UserPrivacyV1>()->onLook();
    if (c.expected.empty()) {
      EXPECT_TRUE(opened.empty());
      ASSERT_TRUE(top<TxtHelpWin>());
      EXPECT_EQ(top<TxtHelpWin>()->helpNumber(), 1);
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{c.expected});
    }
  }
}

TEST_F(ConsentTest, TheLoginWindowAsksThePlatformAndClosesWhenTheLoginFinishes) {
  ZVNCallJava::make()->init();
  // The test needs the desktop extension itself to count the logins started, so the cast is
  // asserted before anything relies on it.
  auto* desktop = dynamic_cast<pf::DesktopExtension*>(pf::Runtime::get().extensions().open(CallJava::EXTENSION_ID));
  ASSERT_TRUE(desktop);
  PlatformAttribute::onTapTap(1);
  UserData::instance().userPrivacy = true;
  UserManage::instance().init();
  UserManage::instance().addLoginWin();  // a second call opens no second window
  ASSERT_EQ(rootWindows(), (std::vector<std::string>{"LoginWinUI"}));

  top<LoginWin>()->onTapLogin();
  // Pressing the button only starts a login. The user's state changes when the report arrives,
  // which is why time is advanced before it is read.
  EXPECT_EQ(desktop->loginsStarted(), 1);
  advance(3000);  // the simulated login reports back
  EXPECT_EQ(UserData::instance().isTaptapLogin, 1);
  EXPECT_TRUE(rootWindows().empty());

  // The login is now recorded, so running the start-up step again opens nothing.
  UserManage::instance().init();
  EXPECT_TRUE(rootWindows().empty());
}

// The identity check: the fields typed, then submitted.
class IdentityCheckTest : public ConsentTest {
 protected:
  // The date is pinned so that the ages in the tables do not depend on the day the tests run. The
  // base set-up comes first because it prepares the runtime that the date is set on and the window
  // opens in.
  void SetUp() override {
    ConsentTest::SetUp();
    pf::Runtime::get().app().setToday({2026, 6, 15});
    win = IDCardLoginWin::open();
  }
  void TearDown() override {
    // The fixture's own reference is dropped before the base tears down, so the window is not kept
    // alive by it past that point.
    win.reset();
    ConsentTest::TearDown();
  }
  // Null if the path leads to no child or to one that is not a text field.
  std::shared_ptr<pf::TextField> field(const std::string& path) const {
    return std::dynamic_pointer_cast<pf::TextField>(win->getChild(path));
  }
  // Fills both fields before calling the handler, so values left from an earlier submission never
  // mix with the new ones.
  void submit(const std::string& name, const std::string& number) {
    field("txt1.txt1")->setText(name);
    field("txt2.txt1")->setText(number);
    win->onLogin();
  }
  // The texts of the messages in the system layer root, oldest first.
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    // Views of other types in the same layer are skipped, so only message texts are compared.
    for (const auto& view : WorldManage::system()->childList)
      if (auto text = std::dynamic_pointer_cast<TextView>(view)) texts.push_back(text->txt->text());
    return texts;
  }
  std::shared_ptr<IDCardLoginWin> win;
};

// The name is checked before the number, as the row with both empty shows by yielding only the
// name message. An age message appears only for a number that is otherwise accepted.
TEST_F(IdentityCheckTest, EachWrongEntryShowsItsMessageAndLeavesTheWindowOpen) {
  struct Case {
    std::string name, number, message;
  };
  // In 110101199001011234 characters 7 to 14, 19900101, are the birth date. Names with a Latin
  // letter, a digit or a middle dot, and names of one character, are refused, as are numbers of 17
  // or 19 characters. With today at 15 June 2026, a birth date of 20080616 gives 17.
  const std::vector<Case> cases = {
      {"", "", "名字不能为空"},
      {"", "110101199001011234", "名字不能为空"},
      {"张三", "", "身份证不能为空"},
      {"张a", "110101199001011234", "身份证号码错误"},
      {"张1", "110101199001011234", "身份证号码错误"},
      {"阿依·古丽", "110101199001011234", "身份证号码错误"},
      {"张", "110101199001011234", "身份证号码错误"},
      {"张三", "11010119900101123", "身份证号码错误"},
      {"张三", "1101011990010112345", "身份证号码错误"},
      {"张三", "1101012o0801011234", "身份证号码错误"},  // the date field is not a number
      {"张三", "110101199002301234", "身份证号码错误"},  // no 30 February
      {"张三", "110101199013011234", "身份证号码错误"},  // no month 13
      {"张三", "110101199000101234", "身份证号码错误"},  // no month 0
      {"张三", "110101200702291234", "身份证号码错误"},  // 2007 was a common year
      {"张三", "110101200901011234", "年龄不足！"},        // 17 this year
      {"张三", "110101200806161234", "年龄不足！"},        // 18 tomorrow
  };
  for (const Case& c : cases) {
    // Each refusal adds a message, so the old one is removed to leave exactly one to compare.
    WorldManage::system()->removeAllChild(false);
    submit(c.name, c.number);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name << " " << c.number;
    // The typed name stays in its field, so the user can correct an entry without starting over.
    EXPECT_EQ(field("txt1.txt1")->text(), c.name);
    EXPECT_FALSE(win->cleanedUp());
  }
  EXPECT_EQ(UserData::instance().isTaptapLogin, 0);
}

// The difference in years counts in full only from the birthday on: 2026 - 2008 is 18 on 15 June
// for a birth on 15 June, but 17 for a birth on 16 June.
TEST_F(IdentityCheckTest, TheAgeCountsTheWholeBirthDate) {
  struct Case {
    pf::CalendarDate birth, today;
    int age;
  };
  const Case cases[] = {
      {{2008, 6, 15}, {2026, 6, 15}, 18},  // the birthday itself
      {{2008, 6, 16}, {2026, 6, 15}, 17},
      {{2008, 12, 31}, {2026, 1, 1}, 17},
      {{2008, 2, 29}, {2026, 2, 28}, 17},  // in a common year a leap-day birthday comes on 1 March
      {{2008, 2, 29}, {2026, 3, 1}, 18},
  };
  for (const Case& c : cases) EXPECT_EQ(IDCardLoginWin::ageOn(c.birth, c.today), c.age) << c.birth.month << c.birth.day;
}

TEST_F(IdentityCheckTest, EighteenOnTheDayPassesAndNothingOfItIsKept) {
  // The birth date 20080615 makes the user 18 on exactly the pinned day, and the final X shows
  // that the last character need not be a digit.
  submit("张三", "11010120080615001X");
  EXPECT_EQ(messages(), std::vector<std::string>{"认证成功！"});
  EXPECT_EQ(UserData::instance().isTaptapLogin, 1);
  EXPECT_TRUE(win->cleanedUp());
  EXPECT_TRUE(rootWindows().empty());
  EXPECT_EQ(UserData::instance().toJson().dump().find("11010120081231001X"), std::string::npos);

  // This profile opens the identity window for a user who is not logged in, so an empty root shows
  // that the passed check counts as a login.
  PlatformAttribute::onAppStore(1);
  UserData::instance().userPrivacy = true;
  UserManage::instance().init();
  EXPECT_TRUE(rootWindows().empty());
}

// In each group txt1 is the input and txt2 its placeholder. The two groups are independent: typing
// a name leaves the number's placeholder showing.
TEST_F(IdentityCheckTest, PlaceholdersShowOnlyWhileTheirFieldIsEmpty) {
  EXPECT_EQ(field("txt1.txt2")->text(), "真实姓名");
  EXPECT_EQ(field("txt2.txt2")->text(), "真实身份证号码");
  EXPECT_TRUE(field("txt1.txt2")->visible);
  field("txt1.txt1")->insertText("王");
  // A little time has to pass before the placeholder's visibility is read after an edit.
  advance(20);
  EXPECT_FALSE(field("txt1.txt2")->visible);
  EXPECT_TRUE(field("txt2.txt2")->visible);
  field("txt1.txt1")->backspace();
  advance(20);
  EXPECT_TRUE(field("txt1.txt2")->visible);
}

// Below the window, so that no field's placeholder or text is covered while it rises.
TEST_F(IdentityCheckTest, AMessageIsBlackOnWhiteBelowTheFieldsAndRisesAway) {
  submit("", "");
  submit("", "");
  ASSERT_EQ(messages().size(), 2u);
  // The older of the two messages, kept by pointer so that it can still be measured as it moves.
  auto message = std::dynamic_pointer_cast<TextView>(WorldManage::system()->childList.front());
  const pf::TextFormat format = message->txt->format();
  EXPECT_EQ(format.size, 24);
  EXPECT_EQ(format.color, 0x000000u);
  EXPECT_TRUE(message->txt->background);
  EXPECT_EQ(message->txt->backgroundColor, 0xFFFFFFu);
  EXPECT_LT(message->txt->boxWidth(), 480);  // fitted to its text
  // Read before time advances, since the message moves from here.
  const double startY = message->y();
  const pf::Rect submitButton = win->getBtn("onLogin")->stageBounds();
  // The message rises by 10, so its highest position is startY - 10, and that too must lie under
  // the button.
  EXPECT_GT(startY - 10, submitButton.bottom()) << "below the window's last part";
  EXPECT_LT(startY + message->txt->boxHeight(), 960);
  // Samples the rise at 100 ms against the first field and at 200 ms against the second.
  for (const char* part : {"txt1", "txt2"}) {
    advance(100);
    EXPECT_FALSE(message->txt->stageBounds().intersects(win->getChild(part)->stageBounds())) << part;
  }
  // At 800 ms in total the rise is complete but the message still exists. By 1200 ms both messages
  // have gone.
  advance(600);
  EXPECT_NEAR(message->y(), startY - 10, 1);
  advance(400);
  EXPECT_TRUE(messages().empty());
}

TEST_F(IdentityCheckTest, OnlyOneIdentityWindowOpensAtATime) {
  // A second call returns the window that SetUp opened and adds none to the root.
  EXPECT_EQ(IDCardLoginWin::open(), win);
  EXPECT_EQ(rootWindows(), (std::vector<std::string>{"IDCardLoginWinUI"}));
}

}  // namespace
