#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/fmt_text_doc.h"
#include "model/shape.h"

// Where the text dialog's placement list puts the text: beside the course,
// in the border it names.
enum TextBorderPlacement : int32_t {
  kNoBorder = 0,
  kTopBorder = 1,
  kBottomBorder = 2,
  kLeftBorder = 3,
  kRightBorder = 4,
};

// What the text shape takes back from its dialog after OK.
struct CTextDlgValues {
  std::string formattedText;
  bool showBox = false;
  bool hidable = false;
  int32_t borderPlacement = kNoBorder;
};

// The dialogs layer installs these; until then a text and its dialog
// exchange nothing. The border choice is only proposed, never cleared, so
// the dialog keeps its own when the shape has nothing to propose.
struct CTextDlgAccess {
  void (*put)(CShapeDlg& dialog, const std::string& formattedText, bool showBox,
              bool hidable) = nullptr;
  void (*proposeBorder)(CShapeDlg& dialog, int32_t placement) = nullptr;
  CTextDlgValues (*take)(CShapeDlg& dialog) = nullptr;
};
void SetTextDlgAccess(const CTextDlgAccess& access);

// A block of formatted text on the course: titles, notes, headers and
// footers. The box around the text has fixed margins and is centred on the
// position; the text is moved as a whole and never turned.
class CText final : public CShape {
 public:
  // The ranges of the dialog's size and box-width inputs; values from a
  // file are held to them.
  static constexpr int32_t kMinFontSize = 60;
  static constexpr int32_t kMaxFontSize = 1200;
  static constexpr int32_t kMinWrapWidth = 600;
  static constexpr int32_t kMaxWrapWidth = 30000;

  static void RegisterType();

  // Shared with the text dialog, which edits a document of its own.
  static void SetDefaultTextFormat(CFmtTextDoc& document, const CCourse& course);
  // Only in the display mode; then encoded, when given, becomes the whole
  // document.
  static void ApplyVelloranTextSize(CFmtTextDoc& document, std::string* encoded);
  // The text's size plus the margins, each made even.
  static void MeasureTextBox(CFmtTextDoc& document, int32_t& width, int32_t& height);

  CText();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  // The dialog's side of the exchange, without a dialog.
  void StoreValues(const CTextDlgValues& values);
  // The border the dialog should propose for this text, or kNoBorder.
  int32_t ProposeBorder() const;

  CFmtTextDoc document;
  std::string formattedText;
  bool loadedFromShape = false;
  int32_t boxWidth = 0;
  int32_t boxHeight = 0;
  bool showBox = false;
  bool hidable = false;

 private:
  void MeasureBox();
  // The whole document replaced by formattedText, caret at the start.
  void DecodeText();
  // Wrap width and character sizes held to the dialog's ranges; true when
  // anything had to change. Only right after DecodeText.
  bool ClampFormat();
  void PlaceInBorder(int32_t placement);
  bool IsOutsideCourse() const;
};
