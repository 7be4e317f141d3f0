/*
 * Turns workbook bytes into a Workbook by way of FreeXL, copying out every sheet's cells before it
 * returns. The bytes pass the WorkbookShape check first, then go into a MemoryFile whose path
 * FreeXL can open. Password, sheet count and sheet sizes are checked before the cells they govern
 * are read. Any failure sets the error text and returns null, dropping a half-filled book; the
 * destructors then close the FreeXL handle and the file.
 */
#include "platform/workbook/Workbook.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <freexl.h>

#include "platform/workbook/WorkbookShape.h"

namespace pf {

namespace {

// The workbook library reads only named files. The bytes go into an anonymous memory file,
// named through /proc/self/fd; where that is not possible, into a private temporary file that
// is removed as soon as the library has opened it.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) {
    fd_ = memfd_create("pf-workbook", MFD_CLOEXEC);
    if (fd_ >= 0) {
      path_ = "/proc/self/fd/" + std::to_string(fd_);
      // Opening the /proc path gives a new descriptor that reads from offset 0, although fd_
      // stands at the end after writing. If the path cannot be read, closing sets fd_ to -1, which
      // leads into the temporary file below.
      if (!writeAll(data, size) || access(path_.c_str(), R_OK) != 0) close();
    }
    if (fd_ < 0) {
      std::string pattern = (std::filesystem::temp_directory_path() / "pf-workbook-XXXXXX").string();
      fd_ = mkstemp(pattern.data());  // created 0600: private to this user
      if (fd_ < 0) return;
      // mkstemp has replaced the X's in the pattern by now, so this is the real name. The flag is
      // set before writing so that a failed write also removes the file.
      path_ = pattern;
      unlinkAfterOpen_ = true;
      if (!writeAll(data, size)) close();
    }
  }
  ~MemoryFile() { close(); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Called once the library holds the file open.
  void opened() {
    if (unlinkAfterOpen_) unlink(path_.c_str());
    unlinkAfterOpen_ = false;
  }

 private:
  // One write() may take only part of the bytes, so it repeats from where the last one stopped. An
  // interrupted call is retried; a return of 0 counts as failure, or the loop might never end.
  bool writeAll(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // Safe to repeat: the second call finds fd_ at -1 and returns. It also removes a temporary file
  // whose name is still there.
  void close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    opened();
  }
  int fd_ = -1;
  std::string path_;
  bool unlinkAfterOpen_ = false;
};

// Closes the library's handle on every path out.
struct Handle {
  const void* xls = nullptr;
  // Has to be spelled out, because declaring the deleted copy constructor suppresses the implicit
  // default one.
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (xls) freexl_close(xls);
  }
};

std::string failure(const std::string& what, int rc) {
  return "workbook: " + what + " (FreeXL error " + std::to_string(rc) + ")";
}

}  // namespace

// The pointer leads into this workbook's own vector, so it must not outlive the workbook.
const WorkbookSheet* Workbook::sheet(int index) const {
  if (index < 0 || index >= sheetCount()) return nullptr;
  return &sheets_[static_cast<std::size_t>(index)];
}

std::unique_ptr<Workbook> Workbook::open(const std::uint8_t* data, std::size_t size, std::string& error) {
  error.clear();
  if (auto problem = WorkbookShape::problem(data, size); !problem.empty()) {
    error = "workbook: " + problem;
    return nullptr;
  }
  MemoryFile file(data, size);
  if (!file.ok()) {
    error = "workbook: cannot make a temporary file";
    return nullptr;
  }
  // Declared after the file, hence destroyed before it: FreeXL lets go first.
  Handle handle;
  int rc = freexl_open(file.path().c_str(), &handle.xls);
  // Comes before the result is checked, so the temporary name goes even when opening failed.
  file.opened();
  if (rc != FREEXL_OK || !handle.xls) {
    error = failure("not a readable Excel 97-2003 workbook", rc);
    return nullptr;
  }
  unsigned int info = 0;
  rc = freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info);
  if (rc != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
    error = rc != FREEXL_OK ? failure("cannot read the workbook's header", rc) : "workbook: protected by a password";
    return nullptr;
  }
  unsigned int sheetCount = 0;
  rc = freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
  if (rc != FREEXL_OK || sheetCount == 0) {
    error = rc != FREEXL_OK ? failure("cannot count the sheets", rc) : "workbook: no worksheets";
    return nullptr;
  }
  // The loop below counts in an unsigned short: with 65536 sheets it would wrap to 0 and never
  // end.
  if (sheetCount > 0xFFFF) {
    error = "workbook: implausible sheet count " + std::to_string(sheetCount);
    return nullptr;
  }

  std::unique_ptr<Workbook> book(new Workbook());
  book->sheets_.reserve(sheetCount);
  std::size_t cells = 0;
  for (unsigned short s = 0; s < sheetCount; ++s) {
    const std::string where = "sheet " + std::to_string(s);
    const char* name = nullptr;
    rc = freexl_get_worksheet_name(handle.xls, s, &name);
    if (rc != FREEXL_OK) {
      error = failure("cannot read the name of " + where, rc);
      return nullptr;
    }
    // Every cell read below is from this sheet: the active sheet after opening is not sheet 0,
    // and reading cells with none selected is not safe.
    rc = freexl_select_active_worksheet(handle.xls, s);
    if (rc != FREEXL_OK) {
      error = failure("cannot select " + where, rc);
      return nullptr;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(handle.xls, &rows, &columns);
    if (rc != FREEXL_OK) {
      error = failure("cannot read the size of " + where, rc);
      return nullptr;
    }
    // The sum runs over all sheets. A first sheet of 65536 x 4 makes 262144 cells, exactly
    // kMaxCells, and passes; 65536 x 5 is refused.
    cells += static_cast<std::size_t>(rows) * columns;
    if (rows > kMaxRows || columns > kMaxColumns || cells > kMaxCells) {
      error = "workbook: " + where + " is too large (" + std::to_string(rows) + " x " + std::to_string(columns) + ")";
      return nullptr;
    }
    WorkbookSheet sheet(name ? name : "", static_cast<int>(rows), columns);
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v{};
        rc = freexl_get_cell_value(handle.xls, r, c, &v);
        if (rc != FREEXL_OK) {
          error = failure("cannot read " + where + " row " + std::to_string(r) + " column " + std::to_string(c), rc);
          return nullptr;
        }
        CellValue cell;
        switch (v.type) {
          case FREEXL_CELL_NULL: break;
          case FREEXL_CELL_INT:
            cell.kind = CellValue::Kind::Number;
            cell.number = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.kind = CellValue::Kind::Number;
            cell.number = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            cell.kind = CellValue::Kind::Text;
            // Copied, since the handle closes on return. A null text still gives a Text cell, with
            // empty text, not an Empty one.
            if (v.value.text_value) cell.text = v.value.text_value;
            break;
          default:
            error = "workbook: " + where + " row " + std::to_string(r) + " column " + std::to_string(c) +
                    " has an unknown cell type " + std::to_string(v.type);
            return nullptr;
        }
        if (cell.kind != CellValue::Kind::Empty) sheet.setCell(static_cast<int>(r), c, std::move(cell));
      }
    }
    book->sheets_.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace pf
