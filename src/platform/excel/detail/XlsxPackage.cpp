#include "platform/excel/detail/XlsxPackage.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <set>

#include "platform/excel/Constants.h"
#include "platform/excel/Reference.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/detail/Palette.h"
#include "platform/vba/ErrorValues.h"

namespace excel::xlsx {

namespace {

constexpr uint64_t kZip64Marker = 0xFFFFFFFF;

[[noreturn]] void Damaged(const std::string& why) { throw BadPackage(why); }

}  // namespace


// --- Small readers.

double DateSerial(int year, int month, int day, int hour, int minute, double second) {
  const int y = year - (month <= 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return double(era * 146097 + doe - 693899) + (hour * 3600 + minute * 60 + second) / 86400;
}

std::optional<std::pair<int32_t, int32_t>> CellPosition(std::string_view ref) {
  int32_t column = 0;
  size_t i = 0;
  for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])); ++i) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    if (column > kMaxColumns) return std::nullopt;
  }
  int32_t row = 0;
  const size_t digits = i;
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
    row = row * 10 + (ref[i] - '0');
    if (row > kMaxRows) return std::nullopt;
  }
  if (column == 0 || i == digits || i != ref.size() || row == 0) return std::nullopt;
  return std::pair{row, column};
}

std::string Escaped(std::string_view text) {
  xmlChar* escaped = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(std::string(text).c_str()));
  if (!escaped) throw std::bad_alloc();
  std::string out(reinterpret_cast<const char*>(escaped));
  xmlFree(escaped);
  return out;
}

std::string RelationshipsPart(std::string_view part) {
  const size_t slash = part.rfind('/') + 1;  // 0 without a folder
  return std::string(part.substr(0, slash)) + "_rels/" + std::string(part.substr(slash)) + ".rels";
}

const char* ErrorText(int32_t code) {
  const std::string_view text = vba::ErrorValueText(code);
  return text.empty() ? "#N/A" : text.data();  // the table's texts are literals
}

namespace {

int32_t Number(std::string_view text, int32_t fallback = 0) {
  int32_t v = fallback;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && p == text.data() + text.size() ? v : fallback;
}

// An XML Schema boolean: "true" and "1" (else "false" and "0").
bool Truth(std::string_view text) { return text == "1" || text == "true"; }

// VBA RGB from "RRGGBB" or "AARRGGBB".
std::optional<int32_t> Hex(std::string_view text) {
  if (text.size() == 8) text.remove_prefix(2);
  if (text.size() != 6) return std::nullopt;
  uint32_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + 6, v, 16);
  if (ec != std::errc() || p != text.data() + 6) return std::nullopt;
  return RGB(int32_t(v >> 16 & 0xFF), int32_t(v >> 8 & 0xFF), int32_t(v & 0xFF));
}

// --- XML parts through libxml2's SAX interface: no DTD, no network, no
// entities beyond the predefined ones.

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

std::string_view Attr(const Attributes& attributes, std::string_view name) {
  for (const auto& [n, v] : attributes)
    if (n == name) return v;
  return {};
}

struct XmlHandler {
  std::function<void(std::string_view, const Attributes&)> start;
  std::function<void(std::string_view)> end;
  std::function<void(std::string_view)> text;  // only while wanted
  bool wantText = false;
};

struct XmlState {
  XmlHandler* handler;
  xmlParserCtxtPtr context;
  Attributes attributes;
  std::string failure;
  std::deque<std::string> decoded;    // attribute values libxml2 hands on undecoded
  std::optional<TooLarge> tooLarge;  // a limit a handler met, for the message
};

// Without entity substitution libxml2 hands an attribute's "&amp;" on as
// "&#38;"; the value is the text with the ampersand.
std::string_view Decoded(XmlState& s, std::string_view value) {
  if (value.find("&#38;") == std::string_view::npos) return value;
  std::string text;
  for (size_t at = 0; at < value.size();) {
    if (value.compare(at, 5, "&#38;") == 0) {
      text += '&';
      at += 5;
    } else {
      text += value[at++];
    }
  }
  return s.decoded.emplace_back(std::move(text));
}

void Stop(XmlState& s, const char* why) {
  if (s.failure.empty()) s.failure = why;
  xmlStopParser(s.context);
}

// Runs a handler; what it throws stops the parse.
template <class Call>
void Guarded(XmlState& s, Call&& call) {
  try {
    call();
  } catch (const TooLarge& e) {
    if (!s.tooLarge) s.tooLarge = e;
    Stop(s, "a part is too large");
  } catch (const std::exception&) {
    Stop(s, "a part could not be read");
  }
}

void OnStart(void* user, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**, int count, int,
             const xmlChar** attributes) {
  auto& s = *static_cast<XmlState*>(user);
  s.attributes.clear();
  s.decoded.clear();
  for (int i = 0; i < count; ++i) {
    const auto* a = attributes + 5 * i;
    s.attributes.emplace_back(reinterpret_cast<const char*>(a[0]),
                              Decoded(s, std::string_view(reinterpret_cast<const char*>(a[3]), size_t(a[4] - a[3]))));
  }
  Guarded(s, [&] { s.handler->start(reinterpret_cast<const char*>(name), s.attributes); });
}

void OnEnd(void* user, const xmlChar* name, const xmlChar*, const xmlChar*) {
  auto& s = *static_cast<XmlState*>(user);
  if (s.handler->end) Guarded(s, [&] { s.handler->end(reinterpret_cast<const char*>(name)); });
}

void OnText(void* user, const xmlChar* text, int length) {
  auto& s = *static_cast<XmlState*>(user);
  if (s.handler->wantText)
    Guarded(s, [&] { s.handler->text(std::string_view(reinterpret_cast<const char*>(text), size_t(length))); });
}

void OnDtd(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  Stop(*static_cast<XmlState*>(user), "a part declares a document type");
}

void OnEntity(void* user, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  Stop(*static_cast<XmlState*>(user), "a part declares an entity");
}

void Silent(void*, xmlErrorPtr) {}

void ParseXml(std::string_view data, XmlHandler& handler, const std::string& part) {
  if (data.empty() || data.size() > size_t(INT32_MAX)) Damaged(part + " cannot be read");
  xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(data.data(), int(data.size()));
  if (!context) throw std::bad_alloc();
  xmlSAXHandler& sax = *context->sax;
  sax = xmlSAXHandler{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnStart;
  sax.endElementNs = OnEnd;
  sax.characters = OnText;
  sax.cdataBlock = OnText;
  sax.internalSubset = OnDtd;
  sax.externalSubset = OnDtd;
  sax.entityDecl = OnEntity;
  sax.serror = Silent;
  XmlState state{&handler, context, {}, {}, {}, {}};
  context->userData = &state;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlParseDocument(context);
  const bool wellFormed = context->wellFormed;
  xmlFreeParserCtxt(context);
  if (state.tooLarge) throw *state.tooLarge;
  if (!state.failure.empty()) Damaged(state.failure);
  if (!wellFormed) Damaged(part + " is not well-formed");
}

// --- The parts.

// The package minizip reads, or the one it writes into written.
struct MemoryFile {
  std::string_view read;
  std::string* written = nullptr;
  size_t at = 0;
  std::string_view Bytes() const { return written ? std::string_view(*written) : read; }
};

MemoryFile& FileOf(voidpf stream) { return *static_cast<MemoryFile*>(stream); }

voidpf OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  MemoryFile& f = FileOf(stream);
  const std::string_view bytes = f.Bytes();
  const size_t n = f.at < bytes.size() ? std::min<size_t>(size, bytes.size() - f.at) : 0;
  std::memcpy(buffer, bytes.data() + f.at, n);
  f.at += n;
  return uLong(n);
}

uLong WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
  MemoryFile& f = FileOf(stream);
  if (!f.written) return 0;
  if (f.written->size() < f.at + size) f.written->resize(f.at + size);
  std::memcpy(f.written->data() + f.at, buffer, size);
  f.at += size;
  return size;
}

ZPOS64_T TellMemory(voidpf, voidpf stream) { return FileOf(stream).at; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  MemoryFile& f = FileOf(stream);
  const size_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f.at : f.Bytes().size();
  if (base + offset > f.Bytes().size() && !f.written) return -1;
  f.at = size_t(base + offset);
  return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int MemoryError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def MemoryFunctions(MemoryFile& file) {
  return {OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory, CloseMemory, MemoryError, &file};
}

// The package opened for reading, closed when it goes.
class Unzipped {
 public:
  explicit Unzipped(std::string_view bytes) : file_{bytes} {
    zlib_filefunc64_def functions = MemoryFunctions(file_);
    zip_ = unzOpen2_64("package", &functions);
    if (!zip_) Damaged("the file is not a zip package");
  }
  ~Unzipped() { unzClose(zip_); }
  Unzipped(const Unzipped&) = delete;
  Unzipped& operator=(const Unzipped&) = delete;
  unzFile Get() const { return zip_; }

  // The name and sizes of the part the reader stands on.
  std::string Current(unz_file_info64& entry) const {
    if (unzGetCurrentFileInfo64(zip_, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      Damaged("the package's directory is damaged");
    std::string name(entry.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip_, &entry, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
      Damaged("the package's directory is damaged");
    return name;
  }

  // The part the reader stands on, inflated and checked against its
  // checksum (which minizip checks only of a part inflated to its full size).
  std::string Inflated(const std::string& name) const {
    unz_file_info64 entry{};
    if (unzGetCurrentFileInfo64(zip_, &entry, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip_) != UNZ_OK)
      Damaged(name + " cannot be read");
    std::string data;
    char buffer[1 << 16];
    int n;
    while ((n = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) data.append(buffer, size_t(n));
    const int closed = unzCloseCurrentFile(zip_);
    if (n < 0 || closed != UNZ_OK || data.size() != entry.uncompressed_size)
      Damaged(name + " is damaged: it does not inflate to its size and checksum");
    return data;
  }

 private:
  MemoryFile file_;
  unzFile zip_ = nullptr;
};

void Deflated(zipFile out, const std::string& name, const zip_fileinfo& info, const std::string& data) {
  if (zipOpenNewFileInZip(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION) != ZIP_OK ||
      zipWriteInFileInZip(out, data.data(), unsigned(data.size())) != ZIP_OK || zipCloseFileInZip(out) != ZIP_OK)
    Damaged(name + " cannot be written");
}

// The part the reader stands on, copied without inflating it.
void CopiedRaw(unzFile in, zipFile out, const std::string& name, const zip_fileinfo& info,
               const unz_file_info64& entry) {
  int method = 0, level = 0;
  if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK ||
      zipOpenNewFileInZip2(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 1) != ZIP_OK)
    Damaged(name + " cannot be copied");
  char buffer[1 << 16];
  int n;
  while ((n = unzReadCurrentFile(in, buffer, sizeof buffer)) > 0)
    if (zipWriteInFileInZip(out, buffer, unsigned(n)) != ZIP_OK) Damaged(name + " cannot be copied");
  if (n < 0 || unzCloseCurrentFile(in) != UNZ_OK ||
      zipCloseFileInZipRaw64(out, entry.uncompressed_size, entry.crc) != ZIP_OK)
    Damaged(name + " cannot be copied");
}

}  // namespace

void CheckPackage(std::string_view bytes, bool limits) {
  if (limits && bytes.size() > kMaxFileBytes)
    throw TooLarge("the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  Unzipped zip(bytes);
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.Get(), &global) != UNZ_OK) Damaged("the file is not a zip package");
  if (limits && global.number_entry > kMaxParts)
    throw TooLarge("the package has more than " + std::to_string(kMaxParts) + " parts");
  uint64_t total = 0;
  int step = unzGoToFirstFile(zip.Get());
  const ZPOS64_T directory = unzGetOffset64(zip.Get());
  for (; step == UNZ_OK; step = unzGoToNextFile(zip.Get())) {
    unz_file_info64 e{};
    if (zip.Current(e).empty()) Damaged("a part has no name");
    const uint64_t packed = e.compressed_size, size = e.uncompressed_size;
    if (e.flag & 1) Damaged("the package is encrypted");
    if (e.compression_method != 0 && e.compression_method != Z_DEFLATED)
      Damaged("a part is compressed in a way that is not read");
    if (packed >= kZip64Marker || size >= kZip64Marker) Damaged("the package uses ZIP64, which is not read");
    if (limits && size > kMaxPartBytes)
      throw TooLarge("a part inflates to more than " + std::to_string(kMaxPartBytes >> 20) + " MiB");
    if (e.compression_method == 0 ? packed != size : (packed == 0 ? size != 0 : size / packed > kMaxCompressionRatio))
      Damaged("a part's sizes are forged");
    total += size;
    if (limits && total > kMaxPackageBytes)
      throw TooLarge("the parts inflate to more than " + std::to_string(kMaxPackageBytes >> 20) + " MiB");
    // The local header and the data it announces lie before the directory.
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip.Get(), &method, &level, /*raw=*/1) != UNZ_OK)
      Damaged("a part of the package is cut off");
    const ZPOS64_T data = unzGetCurrentFileZStreamPos64(zip.Get());
    unzCloseCurrentFile(zip.Get());
    if (data + packed > directory) Damaged("a part of the package is cut off");
  }
  if (step != UNZ_END_OF_LIST_OF_FILE) Damaged("the package's directory is damaged");
}

namespace {

// The package's parts by name.
class Parts {
 public:
  explicit Parts(std::string_view bytes) : zip_(bytes) {
    int step = unzGoToFirstFile(zip_.Get());
    for (; step == UNZ_OK; step = unzGoToNextFile(zip_.Get())) {
      unz_file_info64 entry{};
      const std::string name = zip_.Current(entry);
      unz64_file_pos at{};
      if (unzGetFilePos64(zip_.Get(), &at) != UNZ_OK) Damaged("the package's directory is damaged");
      places_.try_emplace(name, at);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE) Damaged("the package's directory is damaged");
  }

  // The part's bytes, checked against its checksum; nothing when the
  // package has no such part.
  std::optional<std::string> Read(const std::string& name) const {
    auto at = places_.find(name);
    if (at == places_.end()) return std::nullopt;
    unz64_file_pos place = at->second;
    if (unzGoToFilePos64(zip_.Get(), &place) != UNZ_OK) Damaged(name + " cannot be read");
    checked_.insert(name);
    return zip_.Inflated(name);
  }
  std::string Need(const std::string& name) const {
    auto data = Read(name);
    if (!data) Damaged("the package has no part " + name);
    return std::move(*data);
  }
  // The checksums of the parts not read yet: liborcus reads some of them
  // and checks none.
  void VerifyRest() const {
    for (const auto& [name, at] : places_)
      if (!checked_.count(name)) Read(name);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, at] : places_) names.push_back(name);
    return names;
  }

 private:
  Unzipped zip_;
  std::map<std::string, unz64_file_pos> places_;
  mutable std::set<std::string> checked_;
};

std::string Folder(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to the source's folder,
// or from the package's root when it starts with "/"; ".." steps up.
std::string Resolve(const std::string& folder, std::string_view target) {
  std::string path = !target.empty() && target.front() == '/' ? std::string(target.substr(1)) : folder + std::string(target);
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    std::string piece = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  std::string out;
  for (const auto& piece : parts) out += (out.empty() ? "" : "/") + piece;
  return out;
}

struct Relationship {
  std::string id, type, target;
  bool external = false;  // target as written (a hyperlink's address)
};

// The relationships of a part, internal targets resolved; none when it has
// no relationships part.
std::vector<Relationship> Relationships(const Parts& parts, const std::string& part) {
  const std::string folder = Folder(part);
  auto data = parts.Read(RelationshipsPart(part));
  std::vector<Relationship> out;
  if (!data) return out;
  XmlHandler h;
  h.start = [&](std::string_view name, const Attributes& a) {
    if (name != "Relationship") return;
    const bool external = Attr(a, "TargetMode") == "External";
    out.push_back({std::string(Attr(a, "Id")), std::string(Attr(a, "Type")),
                   external ? std::string(Attr(a, "Target")) : Resolve(folder, Attr(a, "Target")), external});
  };
  ParseXml(*data, h, "a relationships part");
  return out;
}

const Relationship* OfType(const std::vector<Relationship>& list, std::string_view type) {
  for (const auto& r : list)
    if (!r.external && r.type.ends_with(type)) return &r;
  return nullptr;
}

FileColor ColorOf(const Attributes& a) {
  FileColor c;
  c.present = true;
  c.automatic = Truth(Attr(a, "auto"));
  if (auto rgb = Attr(a, "rgb"); !rgb.empty()) c.rgb = Hex(rgb);
  if (auto indexed = Attr(a, "indexed"); !indexed.empty()) c.indexed = Number(indexed, -1);
  if (auto theme = Attr(a, "theme"); !theme.empty()) c.theme = Number(theme, -1);
  if (auto tint = Attr(a, "tint"); !tint.empty()) c.tint = std::strtod(std::string(tint).c_str(), nullptr);
  return c;
}

void ReadStyles(std::string_view data, StyleExtras& out) {
  enum class List { None, Fonts, Fills, Borders, Xfs, Dxfs };
  List list = List::None;
  int depth = 0;
  FileColor* side = nullptr;
  XmlHandler h;
  h.start = [&](std::string_view name, const Attributes& a) {
    ++depth;
    if (depth == 2) {
      list = name == "fonts" ? List::Fonts : name == "fills" ? List::Fills : name == "borders" ? List::Borders
             : name == "cellXfs" ? List::Xfs : name == "dxfs" ? List::Dxfs : List::None;
      return;
    }
    switch (list) {
      case List::Fonts:
        if (depth == 3 && name == "font") out.fonts.emplace_back();
        if (depth != 4 || out.fonts.empty()) return;
        if (name == "u") {
          out.fonts.back().underlined = true;
          out.fonts.back().underline = Attr(a, "val");
        } else if (name == "strike" || name == "b" || name == "i") {
          auto val = Attr(a, "val");
          FontExtra& f = out.fonts.back();
          (name == "strike" ? f.strike : name == "b" ? f.bold : f.italic) = val.empty() || Truth(val);
        } else if (name == "color") {
          out.fonts.back().color = ColorOf(a);
        }
        return;
      case List::Fills:
        if (depth == 3 && name == "fill") out.fills.emplace_back();
        if (depth == 5 && !out.fills.empty()) {
          if (name == "fgColor") out.fills.back().fg = ColorOf(a);
          if (name == "bgColor") out.fills.back().bg = ColorOf(a);
        }
        return;
      case List::Borders:
        if (depth == 3 && name == "border") {
          out.borders.emplace_back();
          out.borders.back().diagonalUp = Truth(Attr(a, "diagonalUp"));
          out.borders.back().diagonalDown = Truth(Attr(a, "diagonalDown"));
        }
        if (out.borders.empty()) return;
        if (depth == 4) {
          auto& b = out.borders.back();
          side = name == "left" || name == "start" ? &b.left : name == "right" || name == "end" ? &b.right
                 : name == "top" ? &b.top : name == "bottom" ? &b.bottom : name == "diagonal" ? &b.diagonal : nullptr;
        }
        if (depth == 5 && name == "color" && side) *side = ColorOf(a);
        return;
      case List::Xfs:
        if (depth == 3 && name == "xf") out.xfs.emplace_back();
        if (depth == 4 && name == "alignment" && !out.xfs.empty()) {
          auto& x = out.xfs.back();
          x.horizontal = Attr(a, "horizontal");
          x.vertical = Attr(a, "vertical");
          x.indent = std::clamp(Number(Attr(a, "indent")), 0, 255);
          x.rotation = Number(Attr(a, "textRotation"));
          x.wrap = Truth(Attr(a, "wrapText"));
          x.shrink = Truth(Attr(a, "shrinkToFit"));
        }
        if (depth == 4 && name == "protection" && !out.xfs.empty()) {
          auto locked = Attr(a, "locked");
          out.xfs.back().locked = locked.empty() || Truth(locked);
          out.xfs.back().hidden = Truth(Attr(a, "hidden"));
        }
        return;
      case List::Dxfs:
        // dxf, then font or fill, then b, i, color or patternFill's colours.
        if (depth == 3 && name == "dxf") out.dxfs.emplace_back();
        if (out.dxfs.empty()) return;
        if (depth == 4) side = name == "font" ? &out.dxfs.back().fontColor : nullptr;
        if (depth == 5 && side) {
          auto val = Attr(a, "val");
          if (name == "b") out.dxfs.back().bold = val.empty() || Truth(val);
          if (name == "i") out.dxfs.back().italic = val.empty() || Truth(val);
          if (name == "color") *side = ColorOf(a);
        }
        if (depth == 6 && (name == "bgColor" || (name == "fgColor" && !out.dxfs.back().fill.present)))
          out.dxfs.back().fill = ColorOf(a);
        return;
      case List::None:
        return;
    }
  };
  h.end = [&](std::string_view) { --depth; };
  ParseXml(data, h, "the styles part");
}

// Office's default theme, for a package without one.
constexpr std::array<int32_t, 12> kDefaultTheme = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                                                   0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};

void ReadTheme(const std::optional<std::string>& data, StyleExtras& out) {
  out.theme.clear();
  for (int32_t hex : kDefaultTheme) out.theme.push_back(RGB(hex >> 16 & 0xFF, hex >> 8 & 0xFF, hex & 0xFF));
  if (!data) return;
  // The scheme lists dk1, lt1, dk2, lt2; cells number them lt1, dk1, lt2, dk2.
  constexpr std::pair<const char*, int> kSlots[] = {{"dk1", 1},     {"lt1", 0},     {"dk2", 3},     {"lt2", 2},
                                                    {"accent1", 4}, {"accent2", 5}, {"accent3", 6}, {"accent4", 7},
                                                    {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11}};
  int slot = -1;
  bool inScheme = false;
  XmlHandler h;
  h.start = [&](std::string_view name, const Attributes& a) {
    if (name == "clrScheme") inScheme = true;
    if (!inScheme) return;
    for (const auto& [n, index] : kSlots)
      if (name == n) slot = index;
    if (slot < 0) return;
    std::optional<int32_t> rgb;
    if (name == "srgbClr") rgb = Hex(Attr(a, "val"));
    if (name == "sysClr") rgb = Hex(Attr(a, "lastClr"));
    if (rgb) {
      out.theme[size_t(slot)] = *rgb;
      slot = -1;
    }
  };
  h.end = [&](std::string_view name) {
    if (name == "clrScheme") inScheme = false;
  };
  ParseXml(*data, h, "the theme part");
}

// Characters as Excel counts them (UTF-16 units).
size_t Characters(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? (c >= 0xF0 ? 2 : 1) : 0;
  return n;
}

// An ISO 8601 date and time ("2024-01-02T12:30:00.5", the time optional)
// as a date serial; nothing for any other text.
std::optional<double> IsoDate(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  char t = 0;
  const std::string s(text);
  int used = 0;
  const int got = std::sscanf(s.c_str(), "%4d-%2d-%2d%n%c%2d:%2d:%lf%n", &year, &month, &day, &used, &t, &hour, &minute,
                              &second, &used);
  if ((got != 3 && !(got == 7 && t == 'T')) || size_t(used) != s.size()) return std::nullopt;
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second < 0 || second >= 60)
    return std::nullopt;
  return DateSerial(year, month, day, hour, minute, second);
}

[[noreturn]] void TextTooLong() {
  throw TooLarge("a cell's text is longer than " + std::to_string(kMaxTextLength) + " characters, more than Excel holds");
}

// The text the cells hold across the workbook, each use of a shared string
// counted once for each cell: what the stand-in keeps in memory.
struct TextCount {
  std::vector<uint32_t> shared;  // bytes of each shared string
  uint64_t total = 0;

  void Add(uint64_t bytes) {
    total += bytes;
    if (total > kMaxPackageBytes)
      throw TooLarge("the cells hold more than " + std::to_string(kMaxPackageBytes >> 20) + " MiB of text");
  }
};

// The shared strings' lengths; a text longer than a cell holds refuses the
// file. Phonetic runs (rPh) are not part of the text.
void ReadSharedStrings(std::string_view data, TextCount& count) {
  std::string text;
  int phonetic = 0;
  XmlHandler h;
  h.text = [&](std::string_view t) {
    text += t;
    if (Characters(text) > kMaxTextLength) TextTooLong();
  };
  h.start = [&](std::string_view name, const Attributes&) {
    if (name == "si") text.clear();
    if (name == "rPh") ++phonetic;
    if (name == "t") h.wantText = phonetic == 0;
  };
  h.end = [&](std::string_view name) {
    if (name == "t") h.wantText = false;
    if (name == "rPh") --phonetic;
    if (name == "si") count.shared.push_back(uint32_t(text.size()));
  };
  ParseXml(data, h, "the shared strings part");
}

void ReadSheet(std::string_view data, SheetExtras& out, TextCount& count, const std::string& sheet,
               uint32_t& notKept) {
  int32_t row = 0, column = 0;
  int64_t filled = 0;
  std::string type, text, inlineText, areas;
  bool formula = false, inValue = false, inInline = false, valued = false, inRule = false, inSheetPr = false;
  int phonetic = 0;
  XmlHandler h;
  h.text = [&](std::string_view t) {
    std::string& to = inInline ? inlineText : text;
    to += t;
    if (inInline && Characters(to) > kMaxTextLength) TextTooLong();
  };
  h.start = [&](std::string_view name, const Attributes& a) {
    if (name == "conditionalFormatting") {
      areas = Attr(a, "sqref");
    } else if (name == "cfRule") {
      auto rule = Attr(a, "type");
      inRule = rule == "cellIs" || rule == "expression";
      if (!inRule) notKept |= kOtherConditions;
      else out.conditions.push_back({areas, std::string(rule), std::string(Attr(a, "operator")), {},
                                     Number(Attr(a, "dxfId"), -1), Number(Attr(a, "priority"))});
      if (out.conditions.size() > kMaxConditions)
        throw TooLarge("a sheet has more than " + std::to_string(kMaxConditions) + " conditional formats");
    } else if (name == "formula" && inRule) {
      text.clear();
      h.wantText = true;
    } else if (name == "hyperlink") {
      out.hyperlinks.push_back({std::string(Attr(a, "ref")), std::string(Attr(a, "id")),
                                std::string(Attr(a, "location")), std::string(Attr(a, "tooltip"))});
      if (out.hyperlinks.size() > kMaxHyperlinks)
        throw TooLarge("a sheet has more than " + std::to_string(kMaxHyperlinks) + " hyperlinks");
    } else if (name == "dataValidation") {
      notKept |= kDataValidation;
    } else if (name == "sheetPr") {
      inSheetPr = true;
    } else if (name == "tabColor" && inSheetPr) {
      notKept |= kTabColours;
    } else if (name == "pane") {
      if (auto state = Attr(a, "state"); state == "frozen" || state == "frozenSplit") notKept |= kFrozenPanes;
    } else if (name == "c") {
      auto at = CellPosition(Attr(a, "r"));
      if (at && at->first != row) throw std::out_of_range("cell outside its row");
      column = at ? at->second : column + 1;
      type = Attr(a, "t");
      formula = inInline = valued = false;
      text.clear();
      inlineText.clear();
    } else if (name == "f") {
      formula = true;
    } else if (name == "v") {
      inValue = valued = true;
      h.wantText = true;
    } else if (name == "is") {
      inInline = true;
    } else if (name == "rPh") {
      ++phonetic;
    } else if (name == "t" && inInline) {
      h.wantText = phonetic == 0;
    } else if (name == "row") {
      auto r = Attr(a, "r");
      row = r.empty() ? row + 1 : Number(r, -1);
      if (row < 1 || row > kMaxRows) throw std::out_of_range("row outside the sheet");
      column = 0;
      LineExtra line{row, row, Truth(Attr(a, "customFormat")) ? Number(Attr(a, "s"), -1) : -1,
                     std::clamp(Number(Attr(a, "outlineLevel")), 0, 7), Truth(Attr(a, "hidden"))};
      if (line.style >= 0 || line.outlineLevel > 0 || line.hidden) out.rows.push_back(line);
    } else if (name == "col") {
      LineExtra line{Number(Attr(a, "min")), Number(Attr(a, "max")), Number(Attr(a, "style"), -1),
                     std::clamp(Number(Attr(a, "outlineLevel")), 0, 7), Truth(Attr(a, "hidden"))};
      line.last = std::min(line.last, kMaxColumns);
      if (line.first >= 1 && line.first <= line.last && (line.style > 0 || line.outlineLevel > 0 || line.hidden))
        out.columns.push_back(line);
    } else if (name == "sheetFormatPr") {
      auto height = Attr(a, "defaultRowHeight");
      char* end = nullptr;
      const std::string digits(height);
      const double points = std::strtod(digits.c_str(), &end);
      if (!digits.empty() && end == digits.c_str() + digits.size() && points > 0 && points <= 409.5)
        out.defaultRowHeight = points;
    }
  };
  h.end = [&](std::string_view name) {
    if (name == "formula" && inRule) {
      h.wantText = false;
      out.conditions.back().formulas.push_back(std::move(text));
      text.clear();
    } else if (name == "cfRule") {
      inRule = false;
    } else if (name == "sheetPr") {
      inSheetPr = false;
    } else if (name == "v" && inValue) {
      inValue = false;
      h.wantText = false;
    } else if (name == "t" && inInline) {
      h.wantText = false;
    } else if (name == "rPh") {
      --phonetic;
    } else if (name == "c" && column >= 1 && column <= kMaxColumns) {
      if (formula || valued || inInline) ++filled;
      if (formula || (valued && !text.empty()) || inInline) ++out.cells;
      if (filled > CellStore::kMaxFilledCells)
        throw TooLarge("the sheet " + sheet + " holds more than " + std::to_string(CellStore::kMaxFilledCells) +
                       " filled cells, more than a sheet keeps");
      if (type == "e") {
        if (auto code = vba::ErrorValueCode(text)) out.values.push_back({row, column, vba::ErrorValue{*code}, formula});
      } else if (type == "b" && formula && !text.empty()) {
        out.values.push_back({row, column, text == "1" || text == "TRUE", true});
      } else if (type == "s" && !formula) {
        const int32_t index = Number(text, -1);
        if (index >= 0 && size_t(index) < count.shared.size()) count.Add(count.shared[size_t(index)]);
      } else if (type == "str" && valued && !formula) {
        if (Characters(text) > kMaxTextLength) TextTooLong();
        count.Add(text.size());
        out.values.push_back({row, column, text, false});
      } else if (type == "d" && !formula) {
        if (auto serial = IsoDate(text)) out.values.push_back({row, column, vba::Date{*serial}, false});
      } else if (type == "inlineStr" && inInline && !formula) {
        count.Add(inlineText.size());
        out.values.push_back({row, column, std::move(inlineText), false});
      }
      inInline = false;
    }
  };
  ParseXml(data, h, "a sheet part");
}

}  // namespace

void CheckWritten(std::string_view bytes) {
  CheckPackage(bytes, /*limits=*/false);
  Parts parts(bytes);
  XmlHandler h;
  h.start = [](std::string_view, const Attributes&) {};
  for (const std::string& name : parts.Names())
    if (name.ends_with(".xml") || name.ends_with(".rels")) ParseXml(parts.Need(name), h, name);
}

namespace {

// The part name of a relationships part's source: "xl/workbook.xml" for
// "xl/_rels/workbook.xml.rels", "" for the package's "_rels/.rels".
std::optional<std::string> SourceOf(const std::string& rels) {
  const std::string folder = Folder(rels);
  if (!rels.ends_with(".rels") || !folder.ends_with("_rels/")) return std::nullopt;
  const std::string file = rels.substr(folder.size(), rels.size() - folder.size() - 5);
  return folder.substr(0, folder.size() - 6) + file;
}

// The part's name relative to a folder: "worksheets/sheet1.xml" from "xl/",
// "../media/a.png" from "xl/drawings/".
std::string RelativeTo(const std::string& folder, const std::string& part) {
  size_t common = 0;
  for (size_t i = 0; i < folder.size() && i < part.size() && folder[i] == part[i]; ++i)
    if (folder[i] == '/') common = i + 1;
  std::string out;
  for (size_t i = common; i < folder.size(); ++i)
    if (folder[i] == '/') out += "../";
  return out + part.substr(common);
}

// The relationships part again with each internal target the plain path
// from its source's folder; nothing when every target is one already.
std::optional<std::string> RelativeRelationships(std::string_view data, const std::string& source) {
  const std::string folder = Folder(source);
  bool changed = false;
  std::string out = kRelationshipsStart;
  XmlHandler h;
  h.start = [&](std::string_view name, const Attributes& a) {
    if (name != "Relationship") return;
    const bool external = Attr(a, "TargetMode") == "External";
    std::string_view target = Attr(a, "Target");
    std::string relative(target);
    if (!external) {
      relative = RelativeTo(folder, Resolve(folder, target));
      changed = changed || relative != target;
    }
    out += R"(<Relationship Id=")" + Escaped(Attr(a, "Id")) + R"(" Type=")" + Escaped(Attr(a, "Type")) +
           R"(" Target=")" + Escaped(relative) + '"';
    if (external) out += R"( TargetMode="External")";
    out += "/>";
  };
  ParseXml(data, h, "a relationships part");
  if (!changed) return std::nullopt;
  return out + "</Relationships>";
}

}  // namespace

std::string WithRelativeTargets(std::string_view bytes) {
  Parts parts(bytes);
  std::map<std::string, std::string> changed;
  for (const std::string& name : parts.Names())
    if (auto source = SourceOf(name))
      if (auto data = parts.Read(name))
        if (auto relative = RelativeRelationships(*data, *source)) changed[name] = std::move(*relative);
  return changed.empty() ? std::string() : Repackaged(bytes, changed);
}

// --- Packages through minizip.

std::optional<std::string> PackagePart(std::string_view package, const std::string& name) {
  Unzipped in(package);
  if (unzLocateFile(in.Get(), name.c_str(), 1) != UNZ_OK) return std::nullopt;
  return in.Inflated(name);
}

std::string Repackaged(std::string_view package, const std::map<std::string, std::string>& parts) {
  Unzipped in(package);
  std::string written;
  MemoryFile file{{}, &written};
  zlib_filefunc64_def functions = MemoryFunctions(file);
  zipFile out = zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!out) Damaged("the package cannot be written");
  struct Closer {
    zipFile f;
    ~Closer() {
      if (f) zipClose(f, nullptr);
    }
  } closer{out};

  std::set<std::string> added;
  zip_fileinfo info{};
  int step = unzGoToFirstFile(in.Get());
  for (; step == UNZ_OK; step = unzGoToNextFile(in.Get())) {
    unz_file_info64 entry{};
    const std::string name = in.Current(entry);
    std::memcpy(&info.tmz_date, &entry.tmu_date, sizeof info.tmz_date);
    if (auto part = parts.find(name); part != parts.end()) {
      Deflated(out, name, info, part->second);
      added.insert(name);
    } else {
      CopiedRaw(in.Get(), out, name, info, entry);
    }
  }
  if (step != UNZ_END_OF_LIST_OF_FILE) Damaged("the package's directory is damaged");
  for (const auto& [name, data] : parts)
    if (!added.count(name)) Deflated(out, name, info, data);
  closer.f = nullptr;
  if (zipClose(out, nullptr) != ZIP_OK) Damaged("the package cannot be written");
  return written;
}

PackageExtras ReadExtras(std::string_view bytes) {
  Parts parts(bytes);
  PackageExtras out;
  const auto root = Relationships(parts, "");
  const Relationship* document = OfType(root, "/officeDocument");
  if (!document) Damaged("the package holds no workbook");
  const std::string workbook = document->target;
  const auto links = Relationships(parts, workbook);

  struct SheetEntry {
    std::string id, name;
    int32_t state;
  };
  std::vector<SheetEntry> entries;
  int32_t activeTab = -1;
  XmlHandler h;
  h.start = [&](std::string_view name, const Attributes& a) {
    if (name == "sheet") {
      auto state = Attr(a, "state");
      entries.push_back({std::string(Attr(a, "id")), std::string(Attr(a, "name")),
                         state == "hidden" ? xlSheetHidden : state == "veryHidden" ? xlSheetVeryHidden : xlSheetVisible});
    } else if (name == "workbookView" && activeTab < 0) {
      // Excel opens at the workbook's active tab, whatever the sheets' own
      // tabSelected say.
      activeTab = Number(Attr(a, "activeTab"), 0);
    } else if (name == "definedName") {
      auto local = Attr(a, "localSheetId");
      out.hiddenNames[NameKey{std::string(Attr(a, "name")), local.empty() ? -1 : Number(local, -1)}] =
          Truth(Attr(a, "hidden"));
    } else if (name == "calcPr") {
      out.recalculateOnOpen = Truth(Attr(a, "fullCalcOnLoad"));
    }
  };
  ParseXml(parts.Need(workbook), h, "the workbook part");

  if (const Relationship* styles = OfType(links, "/styles")) ReadStyles(parts.Need(styles->target), out.styles);
  const Relationship* theme = OfType(links, "/theme");
  ReadTheme(theme ? parts.Read(theme->target) : std::nullopt, out.styles);
  TextCount text;
  if (const Relationship* strings = OfType(links, "/sharedStrings")) ReadSharedStrings(parts.Need(strings->target), text);

  // The extras of the worksheets, in the order liborcus gives them.
  for (size_t i = 0; i < entries.size(); ++i) {
    auto link = std::find_if(links.begin(), links.end(), [&](const Relationship& r) { return r.id == entries[i].id; });
    if (link == links.end()) Damaged("the workbook names a sheet the package does not hold");
    // A chart sheet or a dialog sheet is not a worksheet: liborcus skips it too.
    if (!link->type.ends_with("/worksheet")) continue;
    if (int32_t(i) == activeTab) out.activeSheet = int32_t(out.worksheets);
    ++out.worksheets;
    out.sheetStates.push_back(entries[i].state);
    SheetExtras& sheet = out.sheets.emplace_back();
    ReadSheet(parts.Need(link->target), sheet, text, entries[i].name, out.notKept);
    const auto sheetLinks = Relationships(parts, link->target);
    if (OfType(sheetLinks, "/comments")) out.notKept |= kNotes;
    // A hyperlink's r:id names its address; one naming no external target
    // points into the workbook only.
    for (LinkExtra& l : sheet.hyperlinks) {
      auto target = std::find_if(sheetLinks.begin(), sheetLinks.end(),
                                 [&](const Relationship& r) { return r.external && r.id == l.target; });
      l.target = target == sheetLinks.end() ? std::string() : target->target;
    }
  }
  parts.VerifyRest();
  return out;
}

namespace {

// Excel's tint: the lightness in HLS moves toward white (tint > 0) or
// black (tint < 0).
int32_t Tinted(int32_t rgb, double tint) {
  if (tint == 0) return rgb;
  double r = (rgb & 0xFF) / 255.0, g = (rgb >> 8 & 0xFF) / 255.0, b = (rgb >> 16 & 0xFF) / 255.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  double hue = 0, saturation = 0, light = (high + low) / 2;
  if (high > low) {
    const double d = high - low;
    saturation = light > 0.5 ? d / (2 - high - low) : d / (high + low);
    hue = high == r ? (g - b) / d + (g < b ? 6 : 0) : high == g ? (b - r) / d + 2 : (r - g) / d + 4;
    hue /= 6;
  }
  light = tint < 0 ? light * (1 + tint) : light * (1 - tint) + tint;
  auto channel = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  if (saturation == 0) {
    r = g = b = light;
  } else {
    const double q = light < 0.5 ? light * (1 + saturation) : light + saturation - light * saturation;
    const double p = 2 * light - q;
    r = channel(p, q, hue + 1.0 / 3);
    g = channel(p, q, hue);
    b = channel(p, q, hue - 1.0 / 3);
  }
  auto byte = [](double v) { return int32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return RGB(byte(r), byte(g), byte(b));
}

}  // namespace

std::optional<int32_t> ResolveColor(const FileColor& c, const StyleExtras& styles) {
  if (!c.present || c.automatic) return std::nullopt;
  if (c.rgb) return Tinted(*c.rgb, c.tint);
  if (c.indexed >= 0) {
    // 0..7 repeat the palette's first eight; 64 and up are the system colours.
    static const Palette palette;
    if (c.indexed < 8) return Tinted(palette.Color(c.indexed + 1), c.tint);
    if (c.indexed < 8 + Palette::kSize) return Tinted(palette.Color(c.indexed - 7), c.tint);
    return std::nullopt;
  }
  if (c.theme >= 0 && size_t(c.theme) < styles.theme.size()) {
    return Tinted(styles.theme[size_t(c.theme)], c.tint);
  }
  return std::nullopt;
}

}  // namespace excel::xlsx
