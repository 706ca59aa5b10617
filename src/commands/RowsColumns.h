#pragma once
// The row, column and outline commands (module mMacros): fit, insert,
// delete, group, ungroup, hide and unhide the selection's rows or columns,
// expand or collapse the active sheet's outline, and turn the hidden rows and
// columns of the occupied block into collapsed groups.

namespace mMacros {

void AutoFitRows();
void AutoFitColumns();
void InsertRows();
void InsertColumns();
void DeleteRows();
void DeleteColumns();
void GroupRows();
void GroupColumns();
void UngroupRows();
void UngroupColumns();
void ExpandAllRowLevels();
void ExpandAllColumnLevels();
void CollapseAllRowLevels();
void CollapseAllColumnLevels();
void HideRows();
void HideColumns();
void UnhideRows();
void UnhideColumns();
void ConvertHiddenToGroups();

}  // namespace mMacros
