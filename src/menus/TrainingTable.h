#pragma once
// The training menu's chapters, sub-chapters and lessons, each lesson with
// the file name of its workbook in the lesson folder.

#include <string>
#include <vector>

namespace mMenus {

struct Lesson {
  std::string caption;
  std::string fileName;  // a bare name, no folder
};

struct TrainingSection {
  std::string caption;
  std::vector<Lesson> lessons;
  std::vector<TrainingSection> sections;  // a chapter's sub-chapters
};

// The ten chapters in menu order.
const std::vector<TrainingSection>& TrainingChapters();

// True for a name that is one of the table's lesson files, exactly.
bool IsLessonFileName(const std::string& name);

}  // namespace mMenus
