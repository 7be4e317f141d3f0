#include "platform/workbook/WorkbookShape.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "platform/workbook/Workbook.h"

namespace pf {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kMaxRecord = 8224;     // the largest BIFF8 record; the library stops at a larger one
constexpr std::size_t kMaxFormats = 8192;    // the library's table of cell formats
constexpr std::uint32_t kMaxStrings = 1 << 20;  // the library's limit on shared strings

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The compound file: a header, then sectors numbered from 0, linked by the allocation table.
class Container {
 public:
  Container(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // Reads the header and the allocation table; the workbook stream's bytes go to `stream`.
  std::string read(std::vector<std::uint8_t>& stream) {
    static constexpr unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size_ < 512 || std::memcmp(data_, signature, 8) != 0)
      return "not a compound file (Excel 97-2003 workbooks are)";
    const std::uint16_t major = u16(data_ + 26), shift = u16(data_ + 30);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return "unknown compound file version";
    if (u16(data_ + 28) != 0xFFFE || u16(data_ + 32) != 6 || u32(data_ + 56) != 4096)
      return "a compound file header with unusual fields";
    sectorSize_ = std::size_t{1} << shift;
    if (size_ < 3 * sectorSize_) return "a compound file too short to hold a workbook";
    sectors_ = static_cast<std::uint32_t>((size_ - sectorSize_) / sectorSize_);

    std::vector<std::uint32_t> fatSectors;
    for (int i = 0; i < 109; ++i) {
      const std::uint32_t s = u32(data_ + 76 + 4 * i);
      if (s != kFreeSector) fatSectors.push_back(s);
    }
    if (auto why = readDifat(u32(data_ + 68), u32(data_ + 72), fatSectors); !why.empty()) return why;
    std::set<std::uint32_t> seen;
    for (std::uint32_t s : fatSectors) {
      if (s >= sectors_ || !seen.insert(s).second) return "an allocation table sector outside the file";
      const std::uint8_t* p = sector(s);
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(u32(p + 4 * i));
    }
    if (fat_.empty()) return "no allocation table";
    // The library reads the mini table as this many sectors in a row; only its length matters here.
    if (u32(data_ + 64) > sectors_) return "a mini allocation table larger than the file";

    Entry workbook, root;
    if (auto why = findWorkbook(u32(data_ + 48), workbook, root); !why.empty()) return why;
    if (workbook.length == 0 || workbook.length > size_) return "a workbook stream of an impossible size";
    // The library's own rule for where the stream lies.
    mini_ = u32(data_ + 64) > 0 && workbook.length <= 4096;
    if (!mini_) return readChain(workbook, stream);
    // The library reads the whole mini stream and takes the workbook from its start.
    if (!root.found) return "a workbook in the mini stream without a root entry before it";
    if (workbook.start != 0) return "a workbook that does not begin the mini stream";
    if (root.length < workbook.length || root.length > size_) return "a mini stream of an impossible size";
    if (auto why = readChain(root, stream); !why.empty()) return why;
    stream.resize(workbook.length);
    return {};
  }

  // Whether the workbook stream lies in the mini stream, where the library reads its records
  // by other rules.
  bool mini() const { return mini_; }

 private:
  const std::uint8_t* sector(std::uint32_t s) const { return data_ + (std::size_t{s} + 1) * sectorSize_; }

  // The double-indirect table lists further allocation table sectors; its last entry links on.
  std::string readDifat(std::uint32_t first, std::uint32_t count, std::vector<std::uint32_t>& fatSectors) const {
    if (count == 0) return {};
    if (count > sectors_) return "a double-indirect table larger than the file";
    const std::size_t perSector = sectorSize_ / 4;
    std::set<std::uint32_t> seen;
    std::uint32_t s = first;
    for (std::uint32_t block = 0; block < count; ++block) {
      if (s >= sectors_ || !seen.insert(s).second) return "a double-indirect table chain outside the file or in a loop";
      const std::uint8_t* p = sector(s);
      for (std::size_t i = 0; i + 1 < perSector; ++i) {
        const std::uint32_t entry = u32(p + 4 * i);
        if (entry == kEndOfChain) return block + 1 == count ? std::string() : "a double-indirect table cut short";
        if (entry != kFreeSector) fatSectors.push_back(entry);
      }
      s = u32(p + 4 * (perSector - 1));
    }
    return {};
  }

  // The library looks in the directory's first sector only, converting each name until it meets
  // the workbook's: every name on the way must be one it can convert.
  struct Entry {
    bool found = false;
    std::uint32_t start = 0;
    std::uint32_t length = 0;
  };

  std::string findWorkbook(std::uint32_t directory, Entry& workbook, Entry& root) const {
    if (directory >= sectors_) return "a directory outside the file";
    const std::uint8_t* dir = sector(directory);
    for (std::size_t e = 0; e < sectorSize_ / 128; ++e) {
      const std::uint8_t* entry = dir + 128 * e;
      const std::uint16_t nameBytes = u16(entry + 64);
      if (nameBytes > 64 || nameBytes % 2 != 0) return "a directory name longer than its field";
      std::u16string name;
      for (std::size_t i = 0; i < nameBytes / 2u; ++i) name.push_back(static_cast<char16_t>(u16(entry + 2 * i)));
      for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (low || (high && (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF)))
          return "a directory name that is not UTF-16";
        if (high) ++i;
      }
      name = name.substr(0, name.find(u'\0'));
      const Entry here{true, u32(entry + 116), u32(entry + 120)};
      if (name == u"Root Entry") root = here;
      if (name == u"Book") return "an Excel 5 workbook (only Excel 97-2003 workbooks are read)";
      if (name == u"Workbook") {
        workbook = here;
        return {};
      }
    }
    return "no workbook stream in the directory";
  }

  // A stream must fill exactly the sectors of its chain: no loop, no sector outside the file.
  std::string readChain(const Entry& entry, std::vector<std::uint8_t>& stream) const {
    const std::size_t needed = (entry.length + sectorSize_ - 1) / sectorSize_;
    std::set<std::uint32_t> seen;
    std::uint32_t s = entry.start;
    for (std::size_t n = 0; n < needed; ++n) {
      if (s >= sectors_ || s >= fat_.size() || !seen.insert(s).second)
        return "a stream whose chain runs outside the file or in a loop";
      const std::uint8_t* p = sector(s);
      stream.insert(stream.end(), p, p + sectorSize_);
      s = fat_[s];
    }
    if (s != kEndOfChain) return "a stream whose chain is longer than the stream";
    stream.resize(entry.length);
    return {};
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t sectorSize_ = 512;
  std::uint32_t sectors_ = 0;
  std::vector<std::uint32_t> fat_;
  bool mini_ = false;
};

// The records of the workbook stream, checked the way the library reads them, in order.
class Records {
 public:
  std::string check(const std::vector<std::uint8_t>& stream, bool mini) {
    std::size_t at = 0;
    bool first = true;
    while (at + 4 <= stream.size()) {
      const std::uint16_t type = u16(&stream[at]);
      const std::size_t length = u16(&stream[at + 2]);
      // Where the library stops reading a stream: in the mini stream a record of 8192 bytes or
      // more is an error, elsewhere an empty record or one larger than any ends the stream.
      if (mini && length >= 8192) return "a record too large for the mini stream";
      if (!mini && ((type == 0 && length == 0) || length > kMaxRecord)) break;
      if (at + 4 + length > stream.size()) return "a record running past the end of the stream";
      const std::uint8_t* r = &stream[at + 4];
      std::string why = first ? firstRecord(type, r, length) : record(type, r, length);
      if (!why.empty()) return why + " (at byte " + std::to_string(at) + " of the workbook stream)";
      first = false;
      at += 4 + length;
    }
    if (first) return "an empty workbook stream";
    return {};
  }

 private:
  static std::string firstRecord(std::uint16_t type, const std::uint8_t* r, std::size_t length) {
    if (type != 0x0809 || length < 4) return "a stream that does not begin with its BOF record";
    if (u16(r) != 0x0600) return "not a BIFF8 (Excel 97-2003) workbook";
    return {};
  }

  // A text of `chars` characters at `r + at`, one or two bytes each by its flag byte, all inside
  // the record. Rich text and phonetic data are not read.
  static std::string text(const std::uint8_t* r, std::size_t length, std::size_t at, std::size_t chars,
                          std::size_t& end) {
    if (at >= length) return "a text without its flags";
    const std::uint8_t flags = r[at];
    if (flags > 1) return "a formatted text";
    if (chars == 0) return "an empty text";
    end = at + 1 + chars * (flags ? 2 : 1);
    if (end > length) return "a text longer than its record";
    return {};
  }

  std::string record(std::uint16_t type, const std::uint8_t* r, std::size_t length) {
    const bool afterStrings = previous_ == 0x00FC;
    if (type != 0x003C) previous_ = type;
    std::size_t end = 0;
    switch (type) {
      case 0x003C:  // CONTINUE
        if (afterStrings) return "shared strings continued in a further record";
        return {};
      case 0x002F:
        return "a workbook protected by a password";
      case 0x0809:  // BOF
        if (length < 4) return "a short BOF record";
        dimensioned_ = false;
        return {};
      case 0x0042:  // CODEPAGE
      case 0x0022:  // DATEMODE
        return length < 2 ? "a short record" : std::string();
      case 0x0085:  // BOUNDSHEET
        if (length < 8) return "a short sheet record";
        return text(r, length, 7, r[6], end);
      case 0x041E: {  // FORMAT
        if (length < 5) return "a short format record";
        if (auto why = text(r, length, 4, u16(r + 2), end); !why.empty()) return why;
        if (isDateFormat(r + 4, end - 4)) dateFormats_.insert(u16(r));
        return {};
      }
      case 0x00E0:  // XF
        if (length < 4) return "a short cell format record";
        if (xfFormats_.size() >= kMaxFormats) return "more cell formats than can be read";
        xfFormats_.push_back(u16(r + 2));
        return {};
      case 0x00FC:
        return strings(r, length);
      case 0x0200:  // DIMENSION
        if (length < 14) return "a short sheet size record";
        if (u32(r + 4) > Workbook::kMaxRows || u16(r + 10) > Workbook::kMaxColumns) return "a sheet beyond the format's size";
        cells_ += static_cast<std::uint64_t>(u32(r + 4)) * u16(r + 10);
        if (cells_ > Workbook::kMaxCells) return "more cells than a workbook may have";
        dimensioned_ = true;
        return {};
      case 0x0204:  // LABEL
        if (length < 9) return "a short text cell";
        if (auto why = cell(); !why.empty()) return why;
        return text(r, length, 8, u16(r + 6), end);
      case 0x00FD:  // LABELSST
        if (length < 10) return "a short text cell";
        return cell();
      case 0x0203:  // NUMBER
        if (length < 14) return "a short number cell";
        return cell(u16(r + 4));
      case 0x027E:  // RK
        if (length < 10) return "a short number cell";
        return cell(u16(r + 4));
      case 0x00BD:  // MULRK
        if (length < 6) return "a short number cell";
        for (std::size_t at = 4; at + 6 < length; at += 6)
          if (auto why = cell(u16(r + at)); !why.empty()) return why;
        return cell();
      case 0x0205:  // BOOLERR
        if (length < 8) return "a short cell";
        return cell();
      default:
        return {};
    }
  }

  // The one table of shared strings, whole in its record.
  std::string strings(const std::uint8_t* r, std::size_t length) {
    if (sawStrings_) return "a second table of shared strings";
    sawStrings_ = true;
    if (length < 8) return "a short table of shared strings";
    const std::uint32_t count = u32(r + 4);
    if (count > kMaxStrings) return "more shared strings than can be read";
    std::size_t at = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (at + 3 > length) return "shared strings continued in a further record";
      std::size_t end = 0;
      if (auto why = text(r, length, at + 2, u16(r + at), end); !why.empty()) return why;
      at = end;
    }
    return {};
  }

  // A cell is only read once its sheet's size is known; a date would be counted out day by day.
  std::string cell(std::optional<std::uint16_t> xf = std::nullopt) const {
    if (!dimensioned_) return "a cell before its sheet's size";
    if (xf && *xf < xfFormats_.size()) {
      const std::uint16_t format = xfFormats_[*xf];
      const bool builtInDate = (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
      if (builtInDate || dateFormats_.count(format)) return "a date or time cell";
    }
    return {};
  }

  // The library's own test: letters of years, months, days, hours or seconds in the format.
  static bool isDateFormat(const std::uint8_t* text, std::size_t bytes) {
    const bool wide = text[0] == 1;
    int y = 0, m = 0, d = 0, h = 0, s = 0;
    for (std::size_t i = 1; i < bytes; i += wide ? 2 : 1) {
      if (wide && text[i + 1] != 0) continue;
      switch (text[i] | 0x20) {
        case 'y': ++y; break;
        case 'm': ++m; break;
        case 'd': ++d; break;
        case 'h': ++h; break;
        case 's': ++s; break;
        default: break;
      }
    }
    return (y && m) || (m && d) || (h && m) || (m && s);
  }

  std::uint16_t previous_ = 0;
  bool sawStrings_ = false;
  bool dimensioned_ = false;
  std::uint64_t cells_ = 0;  // over all the sheets' declared sizes
  std::vector<std::uint16_t> xfFormats_;
  std::set<std::uint16_t> dateFormats_;
};

}  // namespace

std::string WorkbookShape::problem(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0) return "no data";
  if (size > kMaxBytes) return "larger than any workbook that is read (" + std::to_string(size) + " bytes)";
  std::vector<std::uint8_t> stream;
  Container container(data, size);
  if (auto why = container.read(stream); !why.empty()) return why;
  return Records().check(stream, container.mini());
}

}  // namespace pf
