// Application.Run and the workbook procedures it calls.

#include <cctype>

#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace excel {

namespace {

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct MacroName {
  std::string book;  // "" when the text names no workbook
  std::string procedure;
};

// "'Book.xls'!Module.Proc", "Book.xls!Proc" or "Proc".
MacroName Split(std::string_view text) {
  size_t bang = text.rfind('!');
  if (bang == std::string_view::npos) return {"", std::string(text)};
  std::string_view book = text.substr(0, bang);
  std::string name;
  if (book.size() >= 2 && book.front() == '\'' && book.back() == '\'') {
    book = book.substr(1, book.size() - 2);
    for (size_t i = 0; i < book.size(); ++i) {
      name += book[i];
      if (book[i] == '\'' && i + 1 < book.size() && book[i + 1] == '\'') ++i;
    }
  } else {
    name.assign(book);
  }
  return {name, std::string(text.substr(bang + 1))};
}

}  // namespace

void Workbook::AddMacro(const std::string& name, Macro macro) { macros_[Folded(name)] = std::move(macro); }

const Workbook::Macro* Workbook::FindMacro(std::string_view name) const {
  auto it = macros_.find(Folded(name));
  return it == macros_.end() ? nullptr : &it->second;
}

vba::Variant Application::Run(const std::string& Macro, const std::vector<vba::Variant>& Args) {
  if (vba::faults::Enter("Application", "Run")) return {};
  MacroName name = Split(Macro);
  const Workbook::Macro* found = nullptr;
  const auto& books = OpenBooks();
  for (int32_t i = 1; books && i <= books->Count() && !found; ++i) {
    auto book = books->Item(vba::Variant(i));
    if (!book || (!name.book.empty() && !SameName(book->Name(), name.book))) continue;
    found = book->FindMacro(name.procedure);
  }
  if (!found) vba::Raise(vba::err::ApplicationDefined, "Cannot run the macro '" + Macro + "'.");
  macroRuns_.push_back({Macro, Args});
  // Copied first: the procedure may open or close workbooks.
  Workbook::Macro procedure = *found;
  return procedure(Args);
}

}  // namespace excel
