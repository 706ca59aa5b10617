// A button's face: an Office face by its id, or a picture pasted from the
// clipboard, which keeps what the cells showed when it was pasted.

#include "OfficeFixture.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Interior.h"

namespace {

using namespace office;

class FacesTest : public OfficeTest {
 protected:
  FacesTest() { button = Button(bars->Add("Faces")->Controls()->Add()); }
  std::shared_ptr<CommandBarButton> button;
};

TEST_F(FacesTest, APastedFaceShowsThePicturedCellsColour) {
  sheet->Range("A3")->Interior()->ColorIndex(3);
  sheet->Range("A3")->CopyPicture(excel::xlScreen, excel::xlBitmap);
  button->PasteFace();
  ASSERT_TRUE(button->PastedFaceColor());
  EXPECT_EQ(*button->PastedFaceColor(), book->Colors(3));
  EXPECT_EQ(button->FaceId(), 0);
  // Repainting the cells later does not change the face.
  sheet->Range("A3")->Interior()->ColorIndex(5);
  EXPECT_EQ(*button->PastedFaceColor(), book->Colors(3));
  // An Office face takes its place.
  button->FaceId(984);
  EXPECT_FALSE(button->PastedFaceColor());
}

TEST_F(FacesTest, WithoutAPictureOnTheClipboardPasteFaceIsRefused) {
  EXPECT_NE(ErrorOf([&] { button->PasteFace(); }), 0);
  sheet->Range("A1")->Copy();
  EXPECT_NE(ErrorOf([&] { button->PasteFace(); }), 0);
  EXPECT_FALSE(button->PastedFaceColor());
}

}  // namespace
