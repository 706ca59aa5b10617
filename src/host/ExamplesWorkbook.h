#pragma once
// The examples workbook "Velomark Examples.xls" as the stand-in's file in
// the component's Files folder: a contents sheet, sheets of samples, a
// workbook name "btw.velomark." & sample & ".start.etw" for each sample, and
// its two macros mPublic.Init and mPublic.UpdateWorkbook.

#include <memory>
#include <string>
#include <vector>

namespace excel {
class Application;
class Workbook;
}  // namespace excel

namespace host {

// The samples the workbook holds, by the names the hot-key manager passes.
const std::vector<std::string>& ExampleSamples();

// The file's full name: the component's Files folder followed by the
// workbook's name.
std::string ExamplesFileName();

// Puts the file into the application's store of workbook files, so that
// Workbooks.Open finds it there, as the component's installation puts it
// into its Files folder.
void InstallExamplesWorkbook(excel::Application& app);

// What the file holds, given to a workbook being opened from it.
void FillExamplesWorkbook(const std::shared_ptr<excel::Workbook>& book);

}  // namespace host
