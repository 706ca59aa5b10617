#pragma once
// The .xlsx package below what liborcus reads: the size checks made before
// anything is inflated, the parts' checksums, the relationships made plain
// for liborcus, and the second pass over the workbook, styles, shared
// strings and sheet parts for what liborcus 0.17 does not hand on or reads
// wrong (alignment, indents, text rotation, outline levels, hidden rows and
// columns, row and column formats, bold, italic and protection in every
// boolean spelling, inline strings, text constants and ISO dates, cached
// errors and Booleans, error constants, "<u/>" underlines, hidden names,
// indexed and theme colours, the active tab, the default row height), with
// the conditional formats and their formats' colours, the hyperlinks, the
// kinds of content that a save does not keep, and the texts' lengths and
// cells' counts held to the stand-in's limits. Private to the stand-in's files.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel::xlsx {

// What a file may be at most; a larger one is refused before it is read.
inline constexpr uint64_t kMaxFileBytes = 64ull << 20;      // the file on disk
inline constexpr uint64_t kMaxPartBytes = 256ull << 20;     // one part, inflated
inline constexpr uint64_t kMaxPackageBytes = 1ull << 30;    // all parts, inflated
inline constexpr uint64_t kMaxParts = 10000;
inline constexpr size_t kMaxMergedAreas = 10000;        // on one sheet
inline constexpr size_t kMaxConditions = 10000;         // conditional formats on one sheet
inline constexpr size_t kMaxHyperlinks = 66530;         // on one sheet, Excel's own limit
inline constexpr size_t kMaxArrayFormulas = 10000;      // on one sheet
inline constexpr size_t kMaxTextLength = 32767;         // characters in one cell, as Excel holds
// Deflate cannot expand more than about 1032:1; more is a forged size.
inline constexpr uint64_t kMaxCompressionRatio = 1032;

// The file cannot be read as an .xlsx package: damaged, not a zip, a part
// missing. The reader turns it into Excel's error.
class BadPackage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The file or one of its parts is above a limit.
class TooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the zip's central directory and checks every entry against the
// limits and the file's bounds (offsets, sizes, methods, no encryption, no
// part of 4 GiB); throws BadPackage or TooLarge. Without limits only the structure
// is checked (a file just written).
void CheckPackage(std::string_view bytes, bool limits = true);

// Whether a package just written is whole: its structure, and every XML
// part well-formed (a part cut short by a failed write is not). Throws
// BadPackage.
void CheckWritten(std::string_view bytes);

// A colour as a style part writes it: rgb="FFRRGGBB", indexed="n",
// theme="n" with a tint, or auto="1".
struct FileColor {
  bool present = false;
  bool automatic = false;
  std::optional<int32_t> rgb;  // VBA RGB
  int32_t indexed = -1;
  int32_t theme = -1;
  double tint = 0;
};

struct FontExtra {
  bool underlined = false;  // a <u> element, whatever its value
  std::string underline;    // its val, "" for the single underline <u/>
  bool strike = false;
  bool bold = false, italic = false;
  FileColor color;
};

struct FillExtra {
  FileColor fg, bg;
};

struct BorderExtra {
  FileColor left, right, top, bottom, diagonal;
  bool diagonalUp = false, diagonalDown = false;
};

// The alignment of one cell format (cellXfs), as written.
struct XfExtra {
  std::string horizontal;  // "" when none is given (general)
  std::string vertical;    // "" when none is given (bottom)
  int32_t indent = 0;
  int32_t rotation = 0;    // 0..180, 255 stacked
  bool wrap = false;
  bool shrink = false;
  bool locked = true, hidden = false;  // protection
};

// The format a conditional format shows (a dxf): what it sets, nothing else.
struct DxfExtra {
  std::optional<bool> bold, italic;
  FileColor fontColor;
  FileColor fill;  // a dxf's solid fill colour is its bgColor
};

struct StyleExtras {
  std::vector<FontExtra> fonts;
  std::vector<FillExtra> fills;
  std::vector<BorderExtra> borders;
  std::vector<XfExtra> xfs;
  std::vector<DxfExtra> dxfs;
  // Theme colours by the index cells use (0 lt1, 1 dk1, 2 lt2, 3 dk2,
  // 4..9 accents, 10 hyperlink, 11 followed hyperlink), as VBA RGB.
  std::vector<int32_t> theme;
};

// A run of columns or one row as the sheet part describes it.
struct LineExtra {
  int32_t first = 0, last = 0;  // 1-based
  int32_t style = -1;           // cell format of the whole line, -1 none
  int32_t outlineLevel = 0;
  bool hidden = false;
};

// A value liborcus leaves out: an error constant, an inline string, a text
// constant, an ISO date (formula false), or a formula's cached error or
// Boolean.
struct CachedValue {
  int32_t row = 0, column = 0;  // 1-based
  vba::Variant value;
  bool formula = false;
};

// One rule of a conditionalFormatting element.
struct ConditionExtra {
  std::string areas;      // sqref: "A1:B2 D4"
  std::string type;       // "cellIs", "expression", ...
  std::string op;         // cellIs's operator: "between", "lessThan", ...
  std::vector<std::string> formulas;  // without "="
  int32_t dxf = -1;
  int32_t priority = 0;
};

struct LinkExtra {
  std::string ref;       // "A1" or "A1:B3"
  std::string target;    // the external relationship's target, "" for none
  std::string location;  // a place in the workbook or in the target
  std::string tooltip;
};

struct SheetExtras {
  std::vector<LineExtra> columns;
  std::vector<LineExtra> rows;
  std::vector<CachedValue> values;
  std::vector<ConditionExtra> conditions;
  std::vector<LinkExtra> hyperlinks;
  std::optional<double> defaultRowHeight;  // sheetFormatPr, in points
  int64_t cells = 0;  // cells holding a value or a formula
};

// What a file may hold that the stand-in neither models nor writes, so a
// save leaves it out: the bits of PackageExtras::notKept, bit i named by
// kNotKept[i].
enum NotKept : uint32_t {
  kDataValidation = 1u << 0,
  kNotes = 1u << 1,
  kTabColours = 1u << 2,
  kFrozenPanes = 1u << 3,
  kOtherConditions = 1u << 4,
};
inline constexpr const char* kNotKept[] = {"data validation", "notes", "tab colours", "freeze panes",
                                           "conditional formats other than cell value and formula ones"};

struct NameKey {
  std::string name;
  int32_t localSheet = -1;  // 0-based sheet of a sheet-level name
  friend bool operator<(const NameKey& a, const NameKey& b) {
    return a.localSheet != b.localSheet ? a.localSheet < b.localSheet : a.name < b.name;
  }
};

struct PackageExtras {
  StyleExtras styles;
  std::vector<SheetExtras> sheets;    // in the workbook's order
  std::vector<int32_t> sheetStates;   // xlSheetVisible, xlSheetHidden, xlSheetVeryHidden
  std::map<NameKey, bool> hiddenNames;
  bool recalculateOnOpen = false;     // calcPr fullCalcOnLoad
  uint32_t notKept = 0;
  size_t worksheets = 0;              // sheets that are worksheets
  int32_t activeSheet = -1;           // workbookView activeTab among the worksheets, -1 none
};

// The package with every internal relationship target the plain path from
// its source part's folder, for liborcus 0.17, which resolves no other form
// ("/xl/worksheets/sheet1.xml", "./sheet1.xml"); "" when every target is one
// already.
std::string WithRelativeTargets(std::string_view bytes);

// One part, inflated; nothing when the package has no such part.
std::optional<std::string> PackagePart(std::string_view package, const std::string& name);
// The package again: the parts given written with their new bytes (those it
// lacks added after the rest), every other part copied as it is compressed,
// unread. Both throw BadPackage when the package cannot be read.
std::string Repackaged(std::string_view package, const std::map<std::string, std::string>& parts);

// The second pass; throws BadPackage when a part it needs is missing or not
// well-formed XML.
PackageExtras ReadExtras(std::string_view bytes);

// The colour as VBA RGB: indexed colours from Excel's default palette,
// theme colours with their tint. Nothing for an automatic colour or one not
// given.
std::optional<int32_t> ResolveColor(const FileColor& color, const StyleExtras& styles);

// The relationships part's first lines, up to the relationships.
inline constexpr char kRelationshipsStart[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
// The name of a part's relationships part: "xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml", "_rels/.rels" for the package's own ("").
std::string RelationshipsPart(std::string_view part);
// Text for an XML attribute.
std::string Escaped(std::string_view text);

// The text a file holds for an error value; "#N/A" for a code Excel has no
// text for.
const char* ErrorText(int32_t code);

// Days from 1899-12-30 to the date and time, as VBA counts them.
double DateSerial(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

// "B12" as 1-based row and column; nothing for any other text.
std::optional<std::pair<int32_t, int32_t>> CellPosition(std::string_view reference);

}  // namespace excel::xlsx
