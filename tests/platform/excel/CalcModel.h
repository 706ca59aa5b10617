#pragma once
// A calculation model of sums, conditions, chains and lookups, for the
// engine's test and its benchmark: sheet Inputs holds rows of ten numbers
// (A:J) and a key and value table (L:M); sheet Calc holds rows of formulas
// whose columns cycle through the kinds below, with a chain down every sixth
// column. Expected() calculates every formula's value without the engine.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/excel/Range.h"
#include "platform/excel/Reference.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

namespace excel::model {

struct CalcModel {
  int rows = 1000;         // of inputs and of formulas
  int columns = 100;       // formulas a row
  int tableRows = 1000;    // of the key and value table
  bool arithmetic = false; // every formula plain arithmetic instead
  int only = -1;           // a Kind: every column past the first two of that kind alone

  double Input(int row, int column) const { return double((row * 31 + column * 17) % 1000); }
  double Key(int row) const { return double(row); }
  double TableValue(int row) const { return double((row * 7) % 503) + 0.5; }
  int LookedUp(int row, int column) const { return (row * 13 + column * 7) % tableRows + 1; }

  enum class Kind { Sum, If, Mix, Average, IfInput, VLookup, IndexMatch, Chain, Plain };
  Kind KindAt(int column) const {
    if (arithmetic) return Kind::Plain;
    if (only >= 0 && column >= 3) return static_cast<Kind>(only);
    if (column > 1 && column % 6 == 0) return Kind::Chain;
    if (column < 3) return Kind::Sum;
    return static_cast<Kind>(column % 7);
  }

  // The formula of Calc's cell.
  std::string Formula(int row, int column) const {
    const std::string r = std::to_string(row);
    const std::string x = ColumnLetters(column - 1) + r, y = column > 2 ? ColumnLetters(column - 2) + r : "";
    const std::string table = "Inputs!$L$1:$M$" + std::to_string(tableRows);
    switch (KindAt(column)) {
      case Kind::Sum: return "=SUM(Inputs!A" + r + ":J" + r + ")";
      case Kind::If: return "=IF(" + x + ">500," + x + "/2," + x + "+1)";
      case Kind::Mix: return "=" + x + "*0.6+" + y + "*0.3";
      case Kind::Average: return "=SUM(" + y + ":" + x + ")/2.5";
      case Kind::IfInput: return "=IF(" + x + ">100," + x + "+Inputs!B" + r + "," + x + "-Inputs!C" + r + ")";
      case Kind::VLookup: return "=VLOOKUP(" + std::to_string(LookedUp(row, column)) + "," + table + ",2,FALSE)";
      case Kind::IndexMatch:
        return "=INDEX(Inputs!$M$1:$M$" + std::to_string(tableRows) + ",MATCH(" +
               std::to_string(LookedUp(row, column)) + ",Inputs!$L$1:$L$" + std::to_string(tableRows) + ",0))";
      case Kind::Chain:
        return row == 1 ? "=Inputs!A1+1" : "=" + ColumnLetters(column) + std::to_string(row - 1) + "*0.5+1";
      case Kind::Plain: return "=Inputs!A" + r + "*0.5+" + std::to_string(column);
    }
    return "";
  }

  // Every formula's value, row by row, each calculated here as Excel would.
  std::vector<double> Expected() const {
    std::vector<double> out(size_t(rows) * size_t(columns));
    auto at = [&](int row, int column) -> double& { return out[size_t(row - 1) * size_t(columns) + size_t(column - 1)]; };
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column) {
        const double x = column > 1 ? at(row, column - 1) : 0, y = column > 2 ? at(row, column - 2) : 0;
        double v = 0;
        switch (KindAt(column)) {
          case Kind::Sum:
            for (int c = 1; c <= 10; ++c) v += Input(row, c);
            break;
          case Kind::If: v = x > 500 ? x / 2 : x + 1; break;
          case Kind::Mix: v = x * 0.6 + y * 0.3; break;
          case Kind::Average: v = (y + x) / 2.5; break;
          case Kind::IfInput: v = x > 100 ? x + Input(row, 2) : x - Input(row, 3); break;
          case Kind::VLookup:
          case Kind::IndexMatch: v = TableValue(LookedUp(row, column)); break;
          case Kind::Chain: v = row == 1 ? Input(1, 1) + 1 : at(row - 1, column) * 0.5 + 1; break;
          case Kind::Plain: v = Input(row, 1) * 0.5 + column; break;
        }
        at(row, column) = v;
      }
    return out;
  }

  // Sheets Inputs and Calc filled in book, which has one sheet; Calc is
  // returned.
  std::shared_ptr<Worksheet> Build(Workbook& book) const {
    auto inputs = book.Sheets()->Item(1);
    inputs->Name("Inputs");
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= 10; ++column) inputs->Cells(row, column)->Value(Input(row, column));
    for (int row = 1; row <= tableRows; ++row) {
      inputs->Cells(row, 12)->Value(Key(row));
      inputs->Cells(row, 13)->Value(TableValue(row));
    }
    auto calc = book.Sheets()->Add(vba::Variant(), vba::Variant(inputs));
    calc->Name("Calc");
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column) calc->Cells(row, column)->Formula(Formula(row, column));
    return calc;
  }

  size_t Formulas() const { return size_t(rows) * size_t(columns); }
  size_t Numbers() const { return size_t(rows) * 10 + size_t(tableRows) * 2; }
};

}  // namespace excel::model
