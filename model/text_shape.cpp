#include "model/text_shape.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <vector>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/shape_type.h"
#include "model/velloran_mode.h"

namespace {

// The box's margins around the text: left and right, top, bottom.
constexpr int32_t kSideMargin = 140;
constexpr int32_t kTopMargin = 100;
constexpr int32_t kBottomMargin = 92;

constexpr int32_t kDefaultTabWidth = 360;
constexpr int32_t kDefaultFontSize = 240;
constexpr int32_t kVelloranFontSize = 280;
constexpr int32_t kPlaceholder = 999;

class CTextType final : public CShapeType {
 public:
  CTextType() : CShapeType(310, kUnsetTextId, kUnsetTextId) {
    AddCommand(2508);
    AddFileName("Text");
  }
  CShape* CreateShape() override { return new CText; }
  // Placing a text always opens its dialog first: an empty text is nothing.
  bool HasEditOnCreate() const override { return false; }
  bool GetEditOnCreateDefault() const override { return true; }
};

CTextDlgAccess& DlgAccess() {
  static CTextDlgAccess access;
  return access;
}

// The box flag of an older line, -1 when there is none. A missing number
// consumes nothing, since the strings may follow at once.
int32_t ReadBoxFlag(std::istream& line) {
  line >> std::ws;
  const bool negative = line.peek() == '-';
  const bool sign = negative || line.peek() == '+';
  if (sign) line.get();
  if (!std::isdigit(line.peek())) {
    if (sign) line.unget();
    return -1;
  }
  int32_t value = 0;
  while (std::isdigit(line.peek())) value = std::min(value * 10 + (line.get() - '0'), 3276);
  return negative ? -value : value;
}

// The quoted strings of an older line: "one" "two" ..., with \" and \\ and
// three-digit octal escapes. Whatever does not fit ends the list and, but
// for a bar, stays in the stream for the letters that follow; a string cut
// off by the end of the line is dropped.
std::vector<std::wstring> ReadQuotedStrings(std::istream& line) {
  enum State { kBetween, kInString, kAfterBackslash, kOctalSecond, kOctalThird };
  std::vector<std::wstring> strings;
  std::wstring current;
  State state = kBetween;
  int32_t octal = 0;
  for (int next = line.peek(); next != std::char_traits<char>::eof(); next = line.peek()) {
    const unsigned char c = static_cast<unsigned char>(next);
    const bool isOctal = c >= '0' && c <= '7';
    switch (state) {
      case kBetween:
        if (c == '"') {
          current.clear();
          state = kInString;
        } else if (c != ' ' && c != '\t') {
          if (c == '|') line.get();
          return strings;
        }
        break;
      case kInString:
        if (c == '"') {
          strings.push_back(current);
          state = kBetween;
        } else if (c == '\\') {
          state = kAfterBackslash;
        } else {
          current.push_back(static_cast<wchar_t>(c));
        }
        break;
      case kAfterBackslash:
        if (c == '"' || c == '\\') {
          current.push_back(static_cast<wchar_t>(c));
          state = kInString;
        } else if (isOctal) {
          octal = c - '0';
          state = kOctalSecond;
        } else {
          return strings;
        }
        break;
      case kOctalSecond:
      case kOctalThird:
        if (!isOctal) return strings;
        octal = octal * 8 + (c - '0');
        if (state == kOctalThird) {
          current.push_back(static_cast<wchar_t>(octal % 256));
          state = kInString;
        } else {
          state = kOctalThird;
        }
        break;
    }
    line.get();
  }
  return strings;
}

}  // namespace

void SetTextDlgAccess(const CTextDlgAccess& access) { DlgAccess() = access; }

void CText::RegisterType() { static CTextType type; }

CText::CText() : document(kPlaceholder, kPlaceholder) {}

void CText::SetDefaultTextFormat(CFmtTextDoc& document, const CCourse& course) {
  document.SetTabWidth(kDefaultTabWidth);
  document.SetShrinkToFit(true);
  document.SelectAll();
  document.SetFontSize(kDefaultFontSize);
  document.MoveCaret(0, false, false);
  ApplyVelloranTextSize(document, nullptr);
  // Whole metres, or whole multiples of ten feet, of the course width less
  // the margins.
  const int64_t width = course.CourseWidth;
  int64_t wrap = 0;
  if (course.Metric) {
    const int64_t metres = (width - 2 * kSideMargin) * 254 / 100000;
    wrap = metres * 100000 / 254;
  } else {
    wrap = (width - 2 * kSideMargin) / 1200 * 1200;
  }
  wrap = std::min<int64_t>(std::max<int64_t>(wrap, kMinWrapWidth), width);
  document.SetWrapWidth(static_cast<int32_t>(wrap));
}

void CText::ApplyVelloranTextSize(CFmtTextDoc& document, std::string* encoded) {
  if (!IsVelloranMode()) return;
  document.SelectAll();
  document.SetFontSize(kVelloranFontSize);
  document.MoveCaret(0, false, false);
  if (encoded != nullptr) *encoded = document.Encode(0, document.GetLength());
}

void CText::MeasureTextBox(CFmtTextDoc& document, int32_t& width, int32_t& height) {
  width = document.GetLayoutWidth() + 2 * kSideMargin;
  height = document.GetHeight() + kTopMargin + kBottomMargin;
  width += width % 2;
  height += height % 2;
}

void CText::MeasureBox() { MeasureTextBox(document, boxWidth, boxHeight); }

int32_t CText::GetHandleMode() { return kMoveOnly; }

int32_t CText::GetCategory() { return 1; }

bool CText::IsAnnotation() { return hidable; }

int32_t CText::GetHandleCount() { return 4; }

CPoint CText::GetHandle(int32_t index) {
  return CPoint((2 * (index / 2) - 1) * boxWidth / 2, (2 * (index % 2) - 1) * boxHeight / 2);
}

void CText::DecodeText() {
  document.SelectAll();
  document.InsertEncoded(formattedText);
  document.MoveCaret(0, false, false);
}

bool CText::ClampFormat() {
  bool changed = false;
  const int32_t wrap = document.GetWrapWidth();
  if (wrap < kMinWrapWidth || wrap > kMaxWrapWidth) {
    document.SetWrapWidth(std::clamp(wrap, kMinWrapWidth, kMaxWrapWidth));
    changed = true;
  }
  // Each character in turn, selected alone, is given a size in range. Only
  // those out of range need selecting: the text was just decoded, so only
  // the last paragraph can have lines laid out, and selecting the others
  // changes nothing that the last character's selection and the caret's
  // move do not reset.
  const int32_t length = document.GetLength();
  for (int32_t position = 0; position < length; ++position) {
    const int32_t size = document.GetFontSizeAt(position);
    if (size >= kMinFontSize && size <= kMaxFontSize) continue;
    document.SetSelection(position, position + 1, false);
    document.SetFontSize(std::clamp(size, kMinFontSize, kMaxFontSize));
    changed = true;
  }
  document.SetSelection(length - 1, length, false);
  document.MoveCaret(0, false, false);
  return changed;
}

void CText::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  // A text is never turned, whatever angle the line gave it.
  placement.angle = CAngle();
  if (course != nullptr) SetDefaultTextFormat(document, *course);
  showBox = ReadBoxFlag(line) != 0;
  hidable = false;

  const std::vector<std::wstring> strings = ReadQuotedStrings(line);
  for (size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) document.TypeChar(10);
    document.InsertText(strings[i]);
  }
  document.SetWrapWidth(std::max(document.GetWrapWidth(), document.GetLayoutWidth()));
  MeasureBox();

  bool centred = strings.size() > 1;
  bool edge = false;
  int32_t y = placement.y;
  for (char c = 0; line.get(c);) {
    if (c == 'C') centred = true;
    if (c == 'L') centred = false;
    if (course == nullptr || (c != 'H' && c != 'F')) continue;
    edge = true;
    if (c == 'H') {
      course->SetTopBorder(boxHeight);
      y = -(boxHeight / 2);
    } else {
      course->SetBottomBorder(boxHeight);
      y = course->CourseHeight + boxHeight / 2;
    }
  }
  if (edge) {
    placement = CPlacement(centred ? course->CourseWidth / 2 : boxWidth / 2, y, CAngle());
    showBox = false;
  }

  document.SelectAll();
  document.SetAlignment(centred ? 1 : 0);
  formattedText = document.Encode(0, document.GetLength());
  document.MoveCaret(0, false, false);
}

void CText::Serialize(CSerial& serial) {
  serial.SerializeString(&formattedText);
  int32_t wrapWidth = document.GetWrapWidth();
  serial.SerializeShort(&wrapWidth);
  if (serial.IsReading()) {
    placement.angle = CAngle();
    document.SetWrapWidth(std::clamp(wrapWidth, kMinWrapWidth, kMaxWrapWidth));
    DecodeText();
    // Kept as the document holds it, so that what is stored again is sound.
    if (ClampFormat()) formattedText = document.Encode(0, document.GetLength());
    ApplyVelloranTextSize(document, &formattedText);
    MeasureBox();
  }
  serial.SerializeBool(&showBox);
  serial.SerializeBool(&hidable);
}

int32_t CText::ProposeBorder() const {
  if (course == nullptr) return kNoBorder;
  int32_t above = 0, below = 0, left = 0, right = 0;
  course->CountShapesOutside(above, below, left, right);
  if (placement.y < 0 && above == 1) return kTopBorder;
  if (placement.y > course->CourseHeight && below == 1) return kBottomBorder;
  if (placement.x < 0 && left == 1) return kLeftBorder;
  if (placement.x > course->CourseWidth && right == 1) return kRightBorder;
  return kNoBorder;
}

void CText::LoadDialogValues(CShapeDlg& dialog) {
  const CTextDlgAccess& access = DlgAccess();
  if (access.put != nullptr) access.put(dialog, formattedText, showBox, hidable);
  const int32_t border = ProposeBorder();
  if (border != kNoBorder && access.proposeBorder != nullptr) access.proposeBorder(dialog, border);
  loadedFromShape = true;
}

void CText::StoreDialogValues(CShapeDlg& dialog) {
  if (DlgAccess().take != nullptr) StoreValues(DlgAccess().take(dialog));
}

void CText::StoreValues(const CTextDlgValues& values) {
  formattedText = values.formattedText;
  DecodeText();
  showBox = values.showBox;
  hidable = values.hidable;
  MeasureBox();
  if (loadedFromShape) PlaceInBorder(values.borderPlacement);
}

void CText::PlaceInBorder(int32_t border) {
  if (course == nullptr) return;
  CPlacement moved = placement;
  switch (border) {
    case kTopBorder:
      moved.y = -(boxHeight / 2);
      break;
    case kBottomBorder:
      moved.y = course->CourseHeight + boxHeight / 2;
      break;
    case kLeftBorder:
      moved.x = -(boxWidth / 2);
      break;
    case kRightBorder:
      moved.x = course->CourseWidth + boxWidth / 2;
      break;
    default:
      return;
  }
  SetPlacement(moved);
}

bool CText::IsOutsideCourse() const {
  if (course == nullptr) return false;
  return placement.x < 0 || placement.x >= course->CourseWidth || placement.y < 0 ||
         placement.y >= course->CourseHeight;
}

void CText::Draw(CGraphics& graphics) {
  if (hidable && course != nullptr && !course->ShowHidableTexts) return;
  const int32_t a = boxWidth / 2;
  const int32_t e = boxHeight / 2;
  // Beside the course without a box only the text itself needs a clear
  // ground, so the border keeps its look around it.
  const CRect area = IsOutsideCourse() && !showBox
                         ? CRect(kSideMargin - a, kTopMargin - e, a - kSideMargin, e - kBottomMargin)
                         : CRect(-a, -e, a, e);
  graphics.fillColor = GetBackgroundColor();
  graphics.BeginPath(showBox, true);
  graphics.AddRectangle(area);
  graphics.EndPath();

  const CPlacement saved = graphics.GetPlacement();
  CPlacement text = saved;
  text.x += kSideMargin - a;
  text.y += kTopMargin - e;
  graphics.SetPlacement(text);
  document.Draw(graphics);
  graphics.SetPlacement(saved);
}
