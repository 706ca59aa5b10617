#include "menus/TrainingTable.h"

#include <algorithm>

namespace mMenus {

// The lessons of the training program, chapter by chapter. A workbook is
// named after its lesson, so the two "Historicals Complete" items open the
// same one.
const std::vector<TrainingSection>& TrainingChapters() {
  static const std::vector<TrainingSection> chapters = {
      {"&Operating Assumptions",
       {},
       {{"&Excel Basics",
         {{"&Getting Started", "KB Getting Started.xls"}, {"&Column Headings", "KB Column Headings.xls"}},
         {}},
        {"&Historicals",
         {{"&Row Headings", "KB Row Headings.xls"},
          {"Historical R&evenue", "KB Historical Revenue.xls"},
          {"Historical &COGS", "KB Historical COGS.xls"},
          {"&Historicals Complete", "KB Historicals Complete.xls"},
          {"Historical &Quiz", "KB Historical Quiz.xls"}},
         {}},
        {"&Projected",
         {{"&Historicals Complete", "KB Historicals Complete.xls"},
          {"&Upside Leverage", "KB Upside Leverage.xls"},
          {"&Downside Leverage", "KB Downside Leverage.xls"},
          {"&Projected Complete", "KB Projected Complete.xls"},
          {"Projected &Quiz", "KB Projected Quiz.xls"}},
         {}}}},
      {"&Latest Balance Sheet",
       {{"&Start Balance Sheet", "KB Start Balance Sheet.xls"}, {"&Latest Bal Values", "KB Latest Bal Values.xls"}},
       {}},
      {"&Income Statement",
       {},
       {{"&Operating Assumptions",
         {{"&Begin Income Statement", "KB Begin Income Statement.xls"}, {"&IS Row Headings", "KB IS Row Headings.xls"}},
         {}},
        {"&Below The Line",
         {{"&Operating Items Done", "KB Operating Items Done.xls"},
          {"&Absolut Quiz", "KB Absolut Quiz.xls"},
          {"&Relative Exam", "KB Relative Exam.xls"},
          {"&Interest Expense", "KB Interest Expense.xls"}},
         {}}}},
      {"&Balance Sheet Forecast",
       {},
       {{"&Working Capital",
         {{"Working Capital &A", "KB Working Capital A.xls"},
          {"Working Capital &B", "KB Working Capital B.xls"},
          {"Working Capital &C", "KB Working Capital C.xls"},
          {"Working Capital &Done", "KB Working Capital Done.xls"}},
         {}},
        {"&All But Debt", {{"&BS Forecasting Quiz", "KB BS Forecasting Quiz.xls"}}, {}}}},
      {"&Cash Flow Statement",
       {},
       {{"&Cash Flow", {{"&CF Setup", "KB CF Setup.xls"}}, {}},
        {"&Debt Schedule",
         {{"&Debt Schedule Setup", "KB Debt Schedule Setup.xls"},
          {"&Answer Model", "KB Answer Model.xls"},
          {"Debt Schedule Quiz &1", "KB Debt Schedule Quiz 1.xls"},
          {"Debt Schedule Quiz &2", "KB Debt Schedule Quiz 2.xls"},
          {"Debt Schedule Quiz &3", "KB Debt Schedule Quiz 3.xls"}},
         {}}}},
      {"&Scenario Analysis",
       {{"&Restore PreDeal", "KB Restore PreDeal.xls"},
        {"&Start Lookup", "KB Start Lookup.xls"},
        {"&Lookups Done", "KB Lookups Done.xls"},
        {"Scenario &Quiz", "KB Scenario Quiz.xls"},
        {"Scenario Quiz &2", "KB Scenario Quiz 2.xls"}},
       {}},
      {"&DCF Valuation",
       {},
       {{"&DCF Concepts",
         {{"&Perpetuity", "KB Perpetuity.xls"},
          {"&DCF Warm Up", "KB DCF Warm Up.xls"},
          {"&What Is C I", "KB What Is C I.xls"},
          {"W&hat Is C II", "KB What Is C II.xls"},
          {"DCF &Exam", "KB DCF Exam.xls"}},
         {}},
        {"&Excel DCF", {{"&Start FCF", "KB Start FCF.xls"}, {"&DCF Done", "KB DCF Done.xls"}}, {}}}},
      {"&Transaction Analysis",
       {{"&Start Sources Uses", "KB Start Sources Uses.xls"},
        {"SU &Lookup Done", "KB SU Lookup Done.xls"},
        {"&CBS Done", "KB CBS Done.xls"}},
       {}},
      {"&Multiples Valuation",
       {},
       {{"&Understanding Multiples", {{"&Comp Quiz 1", "KB Comp Quiz 1.xls"}}, {}},
        {"&Edgar SEC Data",
         {{"DA Quiz &1", "KB DA Quiz 1.xls"},
          {"DA Quiz &2", "KB DA Quiz 2.xls"},
          {"DA Quiz &3", "KB DA Quiz 3.xls"},
          {"&LTM Quiz", "KB LTM Quiz.xls"},
          {"&Edgar Quiz", "KB Edgar Quiz.xls"}},
         {}}}},
      {"&Finishing Touches",
       {},
       {{"&Average Interest", {{"&Average Interest", "KB Average Interest.xls"}}, {}},
        {"&Cover Page", {{"&Cover Page", "KB Cover Page.xls"}, {"&THE FINAL MODEL", "KB THE FINAL MODEL.xls"}}, {}},
        {"&Operating Building",
         {{"&Operating Buildup", "KB Operating Buildup.xls"}, {"&PV Buildup", "KB PV Buildup.xls"}},
         {}}}}};
  return chapters;
}

bool IsLessonFileName(const std::string& name) {
  auto inSection = [&](const TrainingSection& s, auto& self) -> bool {
    if (std::any_of(s.lessons.begin(), s.lessons.end(), [&](const Lesson& l) { return l.fileName == name; }))
      return true;
    return std::any_of(s.sections.begin(), s.sections.end(), [&](const TrainingSection& t) { return self(t, self); });
  };
  const auto& chapters = TrainingChapters();
  return std::any_of(chapters.begin(), chapters.end(),
                     [&](const TrainingSection& c) { return inSection(c, inSection); });
}

}  // namespace mMenus
