// Every length input of the dialogs, worked as a user works it: values
// typed into the edits, OK and Cancel pressed, on imperial and metric
// courses alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/length_units.h"
#include "core/serial.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "dialogs/contact_dlg.h"
#include "dialogs/course_size_dlg.h"
#include "dialogs/jump_dlg.h"
#include "dialogs/path_dlg.h"
#include "dialogs/tunnel_dlg.h"
#include "model/course.h"
#include "model/editable_jump.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/dialogs/dialog_fixture.h"
#include "toolkit/distance_controls.h"

namespace {

using namespace dialog_test;

// Passed to GetSettingInt as its fallback. No length in these tests is negative, so a setting that
// was never written cannot be mistaken for an expected value.
constexpr int kAbsent = -7;
constexpr int32_t kAkc = 1;

// Limits and steps as the dialogs' inputs take them: whole inches, and centimetres for the metric
// step. Every other length in these tests is in tenths of an inch, so the post range of 36 to 72
// inches stands for values from 360 to 720.
struct CRange {
  int32_t minInches, maxInches, stepInches, stepCm;
};

// A remembered value that makes a field's own one count (its wings on, its
// partner of a size).
struct CRemembered {
  const wchar_t* key;
  // Whether the setting's name carries the rule set's name after the shape's prefix; see Prefix().
  // A wrong flag writes a setting under another name, and the field then opens without its
  // partner.
  bool qualified;
  int32_t value;
};

// Gets the rule set and the unit system. The shape fields ignore the unit system, and the course
// fields ignore the rule set.
typedef std::function<std::vector<int32_t>(const CSpecList&, bool metric)> CDefaults;

// One length input of one dialog.
struct CLengthField {
  const char* name = "";
  int32_t typeId = 0;  // the shape kind; 0 for the course's own dialogs
  CRange range{};      // as the dialog builds its input
  int edit = 0;        // which edit of the dialog, in creation order
  bool custom = false;  // counts only while the radio before it is checked
  // Opens the dialog with the value in the field, its partners set so that
  // every relation of the dialog holds; reads the field after OK.
  std::function<std::unique_ptr<CDialogBox>(CCourse&, int32_t)> open;
  // Shape fields are read from the dialog, course fields from the course that OK has changed. That
  // is why both are passed.
  std::function<int32_t(CCourse&, CDialogBox&)> read;
  CDefaults defaults;  // the program's own values for the field
  // Left null for the course's own dialogs. The checks on settings are skipped then, and so is the
  // whole test of remembered values.
  const wchar_t* key = nullptr;  // its remembered value, if any
  bool qualified = true;
  std::vector<CRemembered> with;
  // The values the dialog's own relation refuses, and the message it shows.
  int32_t lowestRelated = INT32_MIN, highestRelated = INT32_MAX;
  std::function<std::wstring(bool metric)> relationText;
  // Whole feet or metres only: its values, instead of defaults and limits.
  std::function<std::vector<int32_t>(bool metric)> values;

  // Both ends are inclusive. A field without a relation keeps the full int32_t span, so it passes
  // for every value and its empty relationText is never called.
  bool Related(int32_t value) const { return value >= lowestRelated && value <= highestRelated; }
};

// Turns the inches and centimetres of the range into the limits and text formats of both systems.
// The tests take their expected limits from here instead of writing them out for each field.
CDistanceLimits LimitsOf(const CLengthField& field) {
  return ComputeDistanceLimits(field.range.minInches, field.range.maxInches, field.range.stepInches,
                               field.range.stepCm);
}

CLengthField NewField(const char* name, int32_t typeId, CRange range, int edit, bool custom) {
  CLengthField field;
  field.name = name;
  field.typeId = typeId;
  field.range = range;
  field.edit = edit;
  field.custom = custom;
  return field;
}

// A field of a shape's dialog, opened as an edit of an existing shape.
template <typename Dlg>
CLengthField ShapeField(const char* name, int32_t typeId, CRange range, int edit, bool custom, const wchar_t* key,
                        std::function<void(Dlg&, int32_t)> put, std::function<int32_t(const Dlg&)> get,
                        CDefaults defaults) {
  CLengthField field = NewField(name, typeId, range, edit, custom);
  // The put function runs after the dialog is created, so the value under test replaces whatever
  // the dialog started with. The cast is unchecked: typeId must name a shape whose dialog really
  // is a Dlg, or the behaviour is undefined.
  field.open = [typeId, put](CCourse& course, int32_t value) {
    std::unique_ptr<CDialogBox> dialog(FindShapeTypeById(typeId)->CreateDialog(&course, kEditShapeCommand));
    put(static_cast<Dlg&>(*dialog), value);
    return dialog;
  };
  field.read = [get](CCourse&, CDialogBox& dialog) { return get(static_cast<Dlg&>(dialog)); };
  field.defaults = defaults;
  field.key = key;
  return field;
}

// A field of one of the course's own dialogs, which show the course's values.
template <typename Dlg>
CLengthField CourseField(const char* name, CRange range, int edit, std::function<void(CCourse&, int32_t)> put,
                         std::function<int32_t(const CCourse&)> get) {
  CLengthField field = NewField(name, 0, range, edit, false);
  // The value goes into the course before the dialog is built, as the dialog takes its starting
  // values from the course. The course must outlive the returned dialog, because read looks at it
  // after OK.
  field.open = [put](CCourse& course, int32_t value) {
    put(course, value);
    return std::unique_ptr<CDialogBox>(new Dlg(course));
  };
  field.read = [get](CCourse& course, CDialogBox&) { return get(course); };
  // What a new course of that kind starts with.
  field.defaults = [get](const CSpecList&, bool metric) {
    // The unit system is set before the value is read, so a default that differs between metric
    // and imperial courses comes out right. The same value is returned for each rule set, and
    // ValuesOf() drops the repeats.
    CCourse fresh(L"New", L"");
    fresh.SetMetric(metric);
    return std::vector<int32_t>{get(fresh)};
  };
  return field;
}

std::vector<int32_t> Fixed(int32_t value) { return {value}; }

// Every standard size of the rule set, by one of its pair getters.
std::vector<int32_t> Sizes(const CSpecList& rules, int (CSpecList::*count)() const,
                           void (CSpecList::*size)(int, int32_t&, int32_t&) const, bool height) {
  // The size getter fills in a length and a height together, and the flag picks one of them. A
  // rule set with no sizes gives an empty list, which is why callers add a fallback value of their
  // own.
  std::vector<int32_t> values;
  for (int i = 0; i < (rules.*count)(); ++i) {
    int32_t length = 0, h = 0;
    (rules.*size)(i, length, h);
    values.push_back(height ? h : length);
  }
  return values;
}

// The extent check's message, when a course field would make the course too
// wide or too long.
std::function<std::wstring(bool)> ExtentText(CLS::Id text) {
  return [text](bool metric) {
    // The limit is 30000 tenths of an inch, which is 250 ft. In metres the message quotes 29921,
    // which is 76 m: 76 * 100000 / 254 = 29921.26. The next whole metre would already be past
    // 30000.
    return FormatUiText1(text, metric ? FormatLength(29921, kUnitMetres, true) : FormatLength(30000, kUnitFeet, true));
  };
}

// A course of 100 ft each way without borders, with the one value set.
void PlainCourse(CCourse& course) {
  // With every border at zero, the extent of the course is its size alone. A caller can then
  // change one value and know that nothing else adds to the total.
  course.SetTopBorder(0);
  course.SetBottomBorder(0);
  course.SetLeftBorder(0);
  course.SetRightBorder(0);
  course.SetCourseSize(12000, 12000);
}

const std::vector<CLengthField>& Fields() {
  // Built once, on first use, and shared by all tests. Building it looks up no shape type or rule
  // set. That happens in the lambdas, which run in the tests after SetUp() has installed the
  // dialogs.
  static const std::vector<CLengthField> fields = [] {
    std::vector<CLengthField> f;
    // Smallest and largest values either system accepts, for partners.
    const auto lowest = [](CRange r) {
      const CDistanceLimits l = ComputeDistanceLimits(r.minInches, r.maxInches, r.stepInches, r.stepCm);
      return std::min(l.imperialMinimum, l.metricMinimum);
    };
    const auto highest = [](CRange r) {
      const CDistanceLimits l = ComputeDistanceLimits(r.minInches, r.maxInches, r.stepInches, r.stepCm);
      return std::max(l.imperialMaximum, l.metricMaximum);
    };

    // --- jumps
    const CRange wing{1, 60, 1, 5}, post{36, 72, 1, 5};
    f.push_back(ShapeField<CEditableJumpDlg>(
        "wing width", 260, wing, 0, true, L"WingWidth",
        [](CEditableJumpDlg& d, int32_t v) { d.SetWingWidth(v); }, [](const CEditableJumpDlg& d) { return d.GetWingWidth(); },
        [](const CSpecList&, bool) { return Fixed(240); }));
    f.back().with = {{L"Winged", true, 1}};
    f.push_back(ShapeField<CEditableJumpDlg>(
        "post width", 260, post, 1, false, L"PostWidth",
        [](CEditableJumpDlg& d, int32_t v) { d.SetPostWidth(v); }, [](const CEditableJumpDlg& d) { return d.GetPostWidth(); },
        [](const CSpecList& rules, bool) {
          std::vector<int32_t> values;
          // The field is opened with shape 260 alone, but the defaults of nine kinds of jump are
          // tried in it. Each id must belong to a CEditableJumpType: for any other type the cast
          // gives null and the call on it is undefined.
          for (int32_t id : {200, 260, 150, 20, 330, 210, 40, 230, 170})
            values.push_back(dynamic_cast<CEditableJumpType*>(FindShapeTypeById(id))->GetDefaultPostWidth(rules));
          return values;
        }));
    const CRange tireWidth{24, 144, 2, 5}, tire{12, 48, 1, 5};
    f.push_back(ShapeField<CTireJumpDlg>(
        "tire frame width", 320, tireWidth, 0, true, L"Width",
        [=](CTireJumpDlg& d, int32_t v) {
          // The frame has to be wider than the tire. Its range starts at 24 inches, so the tire
          // gets its smallest size, about 12 inches, and even the narrowest frame passes.
          d.SetWidth(v);
          d.SetTireDiameter(lowest(tire));
        },
        [](const CTireJumpDlg& d) { return d.GetWidth(); }, [](const CSpecList&, bool) { return Fixed(500); }));
    f.back().with = {{L"TireDiam", true, lowest(tire)}};
    f.push_back(ShapeField<CTireJumpDlg>(
        "tire diameter", 320, tire, 1, true, L"TireDiam",
        [=](CTireJumpDlg& d, int32_t v) {
          // The other way round: the tire goes up to 48 inches, so the frame is opened at its
          // widest, 144 inches.
          d.SetWidth(highest(tireWidth));
          d.SetTireDiameter(v);
        },
        [](const CTireJumpDlg& d) { return d.GetTireDiameter(); }, [](const CSpecList&, bool) { return Fixed(240); }));
    f.back().with = {{L"Width", true, highest(tireWidth)}};
    f.push_back(ShapeField<CLongJumpDlg>(
        "long jump length", 180, {6, 72, 4, 10}, 0, true, L"Length",
        [](CLongJumpDlg& d, int32_t v) {
          d.SetLength(v);
          d.SetPlankCount(1);
        },
        [](const CLongJumpDlg& d) { return d.GetLength(); }, [](const CSpecList&, bool) { return Fixed(480); }));
    // One plank needs 4 inches: 10 cm, the metric minimum, is too short.
    f.back().with = {{L"Planks", true, 1}};
    // 4 inches in tenths. A length of 10 cm is 39.37 tenths and rounds to 39, one below this
    // bound, so the dialog accepts it as a length but refuses it for the plank.
    f.back().lowestRelated = 40;
    f.back().relationText = [](bool) { return GetUiText(2566); };
    f.push_back(ShapeField<CWeavePolesDlg>(
        "weave spacing", 370, {12, 36, 1, 5}, 1, false, L"Spacing",
        [](CWeavePolesDlg& d, int32_t v) { d.SetSpacing(v); }, [](const CWeavePolesDlg& d) { return d.GetSpacing(); },
        [](const CSpecList& rules, bool) { return Fixed(rules.GetDefaultWeaveSpacing()); }));

    // --- contact obstacles: the height stays below the length
    struct CRamp {
      const char* length;
      const char* height;
      int32_t typeId;
      CRange lengthRange, heightRange;
      int (CSpecList::*count)() const;
      void (CSpecList::*size)(int, int32_t&, int32_t&) const;
      int32_t fallbackLength, fallbackHeight;
    };
    const CRamp ramps[] = {
        {"A-frame length", "A-frame height", 10, {48, 144, 1, 5}, {24, 96, 1, 5}, &CSpecList::GetAFrameSizeCount,
         &CSpecList::GetAFrameSize, 960, 590},
        {"dog walk length", "dog walk height", 100, {48, 192, 6, 10}, {12, 72, 1, 5}, &CSpecList::GetDogWalkSizeCount,
         &CSpecList::GetDogWalkSize, 1440, 480},
    };
    for (const CRamp& r : ramps) {
      const int32_t low = lowest(r.heightRange), high = highest(r.lengthRange);
      // The lambdas below outlive this array, as they stay in the static table. Locals let each
      // one copy just the values it needs.
      const auto count = r.count;
      const auto size = r.size;
      const int32_t fallbackLength = r.fallbackLength, fallbackHeight = r.fallbackHeight;
      f.push_back(ShapeField<CRampDlg>(
          r.length, r.typeId, r.lengthRange, 0, true, L"PlankLen",
          [=](CRampDlg& d, int32_t v) {
            // The height goes to its lowest value, so the shortest length is still above it: for
            // the A-frame about 24 inches of height against 48 of length.
            d.SetHeight(low);
            d.SetPlankLength(v);
          },
          [](const CRampDlg& d) { return d.GetPlankLength(); },
          [=](const CSpecList& rules, bool) {
            std::vector<int32_t> values = Sizes(rules, count, size, false);
            // Added to the standard sizes, so the field has a default to test even where a rule
            // set lists no size. If it equals a standard size, ValuesOf() merges the two.
            values.push_back(fallbackLength);
            return values;
          }));
      f.back().with = {{L"Height", true, low}};
      f.push_back(ShapeField<CRampDlg>(
          r.height, r.typeId, r.heightRange, 1, true, L"Height",
          [=](CRampDlg& d, int32_t v) {
            d.SetPlankLength(high);
            d.SetHeight(v);
          },
          [](const CRampDlg& d) { return d.GetHeight(); },
          [=](const CSpecList& rules, bool) {
            std::vector<int32_t> values = Sizes(rules, count, size, true);
            values.push_back(fallbackHeight);
            return values;
          }));
      f.back().with = {{L"PlankLen", true, high}};
    }
    f.push_back(ShapeField<CSeeSawDlg>(
        "see-saw plank", 250, {72, 192, 12, 10}, 0, true, L"PlankLen",
        [](CSeeSawDlg& d, int32_t v) { d.SetPlankLength(v); }, [](const CSeeSawDlg& d) { return d.GetPlankLength(); },
        [](const CSpecList&, bool) { return Fixed(1440); }));
    const CRange crossLength{72, 168, 12, 10}, crossHeight{24, 60, 2, 5};
    f.push_back(ShapeField<CCrossoverDlg>(
        "crossover length", 70, crossLength, 0, true, L"PlankLen",
        [=](CCrossoverDlg& d, int32_t v) {
          d.SetHeight(lowest(crossHeight));
          d.SetPlankLength(v);
        },
        [](const CCrossoverDlg& d) { return d.GetPlankLength(); },
        [](const CSpecList& rules, bool) {
          std::vector<int32_t> values = Sizes(rules, &CSpecList::GetCrossoverSizeCount, &CSpecList::GetCrossoverSize, false);
          values.push_back(1440);
          return values;
        }));
    f.back().with = {{L"Height", true, lowest(crossHeight)}};
    f.push_back(ShapeField<CCrossoverDlg>(
        "crossover height", 70, crossHeight, 1, true, L"Height",
        [=](CCrossoverDlg& d, int32_t v) {
          d.SetPlankLength(highest(crossLength));
          d.SetHeight(v);
        },
        [](const CCrossoverDlg& d) { return d.GetHeight(); },
        [](const CSpecList& rules, bool) {
          std::vector<int32_t> values = Sizes(rules, &CSpecList::GetCrossoverSizeCount, &CSpecList::GetCrossoverSize, true);
          values.push_back(480);
          return values;
        }));
    f.back().with = {{L"PlankLen", true, highest(crossLength)}};
    f.push_back(ShapeField<CCrossoverDlg>(
        "crossover platform", 70, {18, 48, 2, 5}, 2, true, L"PlatformWidth",
        [](CCrossoverDlg& d, int32_t v) { d.SetPlatformWidth(v); },
        [](const CCrossoverDlg& d) { return d.GetPlatformWidth(); },
        [](const CSpecList& rules, bool) { return Fixed(rules.GetCrossoverPlatformWidth()); }));

    // --- tunnels and the dog's path
    f.push_back(ShapeField<CTunnelDlg>(
        "tunnel length", 340, {60, 360, 12, 10}, 1, true, L"Len", [](CTunnelDlg& d, int32_t v) { d.SetLength(v); },
        [](const CTunnelDlg& d) { return d.GetLength(); },
        [](const CSpecList& rules, bool) { return Fixed(rules.GetDefaultTunnelLength()); }));
    f.push_back(ShapeField<CCollapsedTunnelDlg>(
        "chute length", 50, {60, 240, 6, 10}, 0, true, L"Len",
        [](CCollapsedTunnelDlg& d, int32_t v) { d.SetChuteLength(v); },
        [](const CCollapsedTunnelDlg& d) { return d.GetChuteLength(); },
        [](const CSpecList& rules, bool) {
          std::vector<int32_t> values;
          // This getter returns a length with no height, so Sizes() does not fit and the loop is
          // written out.
          for (int i = 0; i < rules.GetChuteLengthCount(); ++i) {
            int32_t length = 0;
            rules.GetChuteLength(i, length);
            values.push_back(length);
          }
          values.push_back(1740);
          return values;
        }));
    f.push_back(ShapeField<CDogPathDlg>(
        "dog path jump height", 90, {6, 32, 2, 5}, 0, false, L"JumpHeight",
        [](CDogPathDlg& d, int32_t v) { d.SetJumpHeight(v); }, [](const CDogPathDlg& d) { return d.GetJumpHeight(); },
        [](const CSpecList& rules, bool) { return Fixed(rules.GetDefaultJumpHeight()); }));
    // The height input is disabled without a connection: its value must
    // still let OK through.
    f.back().with = {{L"ConnectionType", false, 0}};

    // --- the course itself
    const CRange size{120, 3000, 120, 100}, border{0, 2400, 12, 100};
    f.push_back(CourseField<CCourseSizeDlg>(
        "course width", size, 0,
        [](CCourse& c, int32_t v) {
          PlainCourse(c);
          // The other side stays at 1200, which is 10 ft, so only the width under test can reach
          // the extent limit.
          c.SetCourseSize(v, 1200);
        },
        [](const CCourse& c) { return c.CourseWidth; }));
    f.back().highestRelated = 30000;
    f.back().relationText = ExtentText(2559);
    f.push_back(CourseField<CCourseSizeDlg>(
        "course length", size, 1,
        [](CCourse& c, int32_t v) {
          PlainCourse(c);
          c.SetCourseSize(1200, v);
        },
        [](const CCourse& c) { return c.CourseHeight; }));
    f.back().highestRelated = 30000;
    f.back().relationText = ExtentText(2558);
    // The border dialog's inputs in creation order: top, left, right, bottom.
    const struct {
      const char* name;
      int edit;
      // The setter and the data member are kept as a pair: one puts the value in before the dialog
      // opens, the other reads what OK stored. Both must belong to the same side of the course.
      void (CCourse::*set)(int32_t);
      int32_t CCourse::*member;
    } borders[] = {{"top border", 0, &CCourse::SetTopBorder, &CCourse::TopBorder},
                   {"left border", 1, &CCourse::SetLeftBorder, &CCourse::LeftBorder},
                   {"right border", 2, &CCourse::SetRightBorder, &CCourse::RightBorder},
                   {"bottom border", 3, &CCourse::SetBottomBorder, &CCourse::BottomBorder}};
    for (const auto& b : borders) {
      const auto set = b.set;
      const auto member = b.member;
      f.push_back(CourseField<CBorderSizeDlg>(
          b.name, border, b.edit,
          [=](CCourse& c, int32_t v) {
            PlainCourse(c);
            // A small course leaves room for the widest border: 1200 plus 24000 (2400 inches) is
            // 25200, below the extent limit of 30000. With the 12000 of PlainCourse() the sum
            // would be 36000 and OK would be refused.
            c.SetCourseSize(1200, 1200);
            (c.*set)(v);
          },
          [=](const CCourse& c) { return c.*member; }));
    }
    f.push_back(CourseField<CBackgroundDlg>(
        "grid spacing", {36, 2400, 60, 100}, 0,
        [](CCourse& c, int32_t v) {
          // The background is chosen here because CourseField() makes fields that are not custom,
          // so RunField() clicks no radio for them.
          c.SetBackground(3);
          // The course keeps the spacing in whole metres or whole feet, so a value survives only
          // if it stands for a whole unit. 1 m is 394 tenths: 394 * 254 / 100000 rounds to 1, and
          // 100000 / 254 rounds back to 394. Feet are cut off by the division, so an imperial
          // value must be a multiple of 120.
          if (c.Metric)
            c.SetMetricGridSpacing(RoundDiv(int64_t(v) * 254, 100000));
          else
            c.SetUsGridSpacing(v / 120);
        },
        [](const CCourse& c) {
          return c.Metric ? RoundDiv(int64_t(c.MetricGridSpacing) * 100000, 254) : c.UsGridSpacing * 120;
        }));
    // A grid runs in whole metres or feet: its limits in those, 3 ft and
    // 200 ft, 1 m and 61 m, and a default of each kind.
    f.back().values = [](bool metric) {
      // These are 3, 10 and 200 ft. The metric list below comes to 394, 1181 and 24016 tenths of
      // an inch.
      if (!metric) return std::vector<int32_t>{360, 1200, 24000};
      std::vector<int32_t> values;
      for (int32_t metres : {1, 3, 61}) values.push_back(RoundDiv(int64_t(metres) * 100000, 254));
      return values;
    };
    return f;
  }();
  return fields;
}

// The program's own values for the field under every rule set, and the
// limits of both systems.
std::vector<int32_t> ValuesOf(const CLengthField& field, bool metric) {
  // A field with its own list uses nothing else: neither the defaults of the rule sets nor the
  // computed limits are added.
  if (field.values) return field.values(metric);
  std::set<int32_t> values;
  for (int i = 0; i < kSpecListCount; ++i)
    for (int32_t value : field.defaults(GetSpecList(i), metric)) values.insert(value);
  const CDistanceLimits limits = LimitsOf(field);
  // All four limits are tried on both kinds of course, so an imperial course also has to take the
  // metric ends of the range. The set sorts the values and keeps each one once.
  values.insert({limits.imperialMinimum, limits.imperialMaximum, limits.metricMinimum, limits.metricMaximum});
  return std::vector<int32_t>(values.begin(), values.end());
}

// The text a user types for the value: in the course's own units, and a
// length beyond the imperial range on an imperial course in metric units.
std::wstring TextFor(const CLengthField& field, bool metric, int32_t value) {
  const CDistanceLimits limits = LimitsOf(field);
  // An imperial course uses imperial text only inside the imperial range. The long jump starts at
  // 6 inches there, so a value of 39 is typed as 10 cm. Tolerance() repeats this choice, and the
  // two must stay the same or a text is judged by the wrong unit.
  const bool imperial = !metric && value >= limits.imperialMinimum && value <= limits.imperialMaximum;
  return FormatLength(value, imperial ? limits.imperialFormat : limits.metricFormat, true);
}

// Half the unit a text is written in, in tenths of an inch.
int32_t Tolerance(const CLengthField& field, bool metric, int32_t value) {
  const CDistanceLimits limits = LimitsOf(field);
  const bool imperial = !metric && value >= limits.imperialMinimum && value <= limits.imperialMaximum;
  // Half a foot is 60 tenths of an inch, half an inch is 5 and half a centimetre is 1.97, taken as
  // 2. The 20 for metres is about 5 cm, half of a tenth of a metre, so a text in metres must carry
  // one decimal to pass.
  switch (imperial ? limits.imperialFormat : limits.metricFormat) {
    case kUnitFeet: return 60;
    case kUnitMetres: return 20;
    case kUnitCentimetres: return 2;
    default: return 5;
  }
}

// A value the field takes on either kind of course, to start from.
int32_t Middle(const CLengthField& field) {
  const CDistanceLimits limits = LimitsOf(field);
  // The average of the imperial limits, rounded down to whole feet, because the grid spacing holds
  // nothing finer. Limits of 10 and 600 give 610 / 240 = 2, and 2 * 120 = 240.
  return (limits.imperialMinimum + limits.imperialMaximum) / 240 * 120;
}

std::wstring RangeText(const CLengthField& field, bool metric) {
  const CDistanceLimits l = LimitsOf(field);
  // The message names the limits of the course's own system only, so the format depends on the
  // kind of course and not on the value, unlike in TextFor().
  const LengthUnit format = metric ? l.metricFormat : l.imperialFormat;
  return FormatUiText2(2569, FormatLength(metric ? l.metricMinimum : l.imperialMinimum, format, true),
                       FormatLength(metric ? l.metricMaximum : l.imperialMaximum, format, true));
}

// The dialog's edits in creation order.
std::vector<HWND> EditsOf(HWND dialog) {
  // CLengthField::edit is an index into this list. A new edit placed earlier in a dialog shifts
  // the numbers of all the edits after it.
  std::vector<HWND> edits;
  for (const CChild& child : ChildrenOf(dialog))
    if (!lstrcmpiW(child.className.c_str(), L"Edit")) edits.push_back(child.window);
  return edits;
}

// The button type is a number in the low style bits, not a set of flags, so it is masked and
// compared whole. Other window classes use the same bits for styles of their own: a drop-down list
// has 3 there, the same as BS_AUTOCHECKBOX. Callers therefore check IsButton() first.
bool IsRadio(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_RADIOBUTTON; }
bool IsCheckBox(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX; }
bool IsButton(const CChild& child) { return !lstrcmpiW(child.className.c_str(), L"Button"); }

// The radio nearest before the edit: the one that makes it count.
HWND RadioBefore(HWND dialog, HWND edit) {
  // Edits in between do not reset the radio, so two edits of one group, such as frame width and
  // tire diameter, find the same one. The result is null when no radio comes before the edit.
  HWND radio = nullptr;
  for (const CChild& child : ChildrenOf(dialog)) {
    if (child.window == edit) break;
    if (IsButton(child) && IsRadio(child.window)) radio = child.window;
  }
  return radio;
}

// Replaces the edit's text key by key, as typing does.
void TypeKeys(HWND edit, const std::wstring& text) {
  SetFocus(edit);
  // Selects the whole text, and the backspace then deletes it, so the new text replaces the old.
  // The messages are sent, not posted, so each key is handled before the next one and the dialog
  // sees every state in between.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 1);
  for (wchar_t c : text) SendMessageW(edit, WM_CHAR, WPARAM(c), 1);
}

struct COutcome {
  // 1 when OK went through, 2 when the dialog ended by Cancel. The tests also expect 2 after an OK
  // that was refused with a message.
  int32_t result = 0;
  std::vector<std::wstring> messages;
  bool focusOnField = false;
};

// Runs the dialog: makes the field count, types the text when there is one
// and presses OK.
COutcome RunField(CDialogBox& dialog, const CLengthField& field, const std::wstring* typed, bool clickCustom = true) {
  COutcome outcome;
  outcome.result = RunDialog(dialog, [&](HWND window) {
    const std::vector<HWND> edits = EditsOf(window);
    // Guards the index below. A failed assertion leaves only this callback, not RunField() or the
    // test that called it.
    ASSERT_GT(edits.size(), size_t(field.edit)) << Describe(window);
    const HWND edit = edits[size_t(field.edit)];
    // The radio comes before the typing, since a custom length counts only while its radio is
    // checked. A caller passes false for clickCustom to keep the choice the dialog opened with.
    if (field.custom && clickCustom) Click(RadioBefore(window, edit));
    if (typed) TypeKeys(edit, *typed);
    PressOK(window);
    // Read inside the callback, while a dialog that refused OK is still open. Once it has closed,
    // the focus says nothing about the field.
    outcome.focusOnField = GetFocus() == edit;
  });
  outcome.messages = CDialogDriver::Messages();
  return outcome;
}

// Used for traces and failure output only. Comparisons are made on the wide strings, so the
// question marks hide no difference.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

// Comparing serialized forms covers every property the shape saves, without naming them one by
// one.
std::string Bytes(CShape& shape) {
  COutSerial out(256);
  shape.Serialize(out);
  return out.GetData();
}

class LengthInputs : public testing::Test {
 protected:
  void SetUp() override {
    // The tests create dialogs through the shape types, so these have to be installed before a
    // test body runs.
    InstallShapeDialogs();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and a clock reading make a key of its own for each test, so values
    // remembered by one test or by an earlier run do not show up in another.
    m_key = L"Software\\Tavrin\\ZandrelTest\\LengthInputs\\" + Widen(info->name()) + L"." +
            std::to_wstring(std::chrono::steady_clock::now().time_since_epoch().count());
    // A fatal failure here keeps the test body from running, so no test works on settings that did
    // not open.
    ASSERT_EQ(OpenSettingsKey(m_key), 0);
  }
  void TearDown() override { CloseSettingsKey(); }

  // Every value of the test's settings, by name.
  std::map<std::wstring, std::vector<BYTE>> Settings() const {
    std::map<std::wstring, std::vector<BYTE>> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    for (DWORD index = 0;; ++index) {
      wchar_t name[256];
      DWORD nameLength = 256, size = 0;
      // This first call passes no buffer and only learns the name and the size of the data. Any
      // failure, usually the end of the list, stops the loop.
      if (RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) break;
      std::vector<BYTE> data(size);
      // The first call has overwritten this with the length of the name, without its terminator.
      // Left like that, the buffer would count as too small and the second call would fail.
      nameLength = 256;
      RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, data.data(), &size);
      values[name] = data;
    }
    RegCloseKey(key);
    return values;
  }

  // Gives everything before the field's own key. A qualified setting is the shape's prefix, the
  // rule set's name and then the key, so each rule set remembers its own sizes.
  static std::wstring Prefix(const CCourse& course, int32_t typeId, bool qualified) {
    return FindShapeTypeById(typeId)->GetKeyPrefix() + (qualified ? course.specList->GetName() : L"");
  }

  std::wstring m_key;
};

TEST_F(LengthInputs, EveryInputTakesTheProgramsDefaultsAndBothSystemsLimits) {
  for (const CLengthField& field : Fields()) {
    for (bool metric : {false, true}) {
      CCourse course(L"Test", L"");
      course.SetSpecList(kAkc);
      course.SetMetric(metric);
      // Each value is tried twice: first the dialog opens with it and OK is pressed, then it opens
      // with another length and the value is typed.
      for (int32_t value : ValuesOf(field, metric)) {
        SCOPED_TRACE(std::string(field.name) + (metric ? " metric " : " imperial ") + std::to_string(value));
        // Untouched: the value itself comes back and is remembered.
        std::unique_ptr<CDialogBox> dialog = field.open(course, value);
        COutcome outcome = RunField(*dialog, field, nullptr);
        // Such a value lies within the input's own limits but breaks the relation of the dialog,
        // so exactly one message, that of the relation, is expected.
        if (!field.Related(value)) {
          ASSERT_EQ(outcome.messages.size(), 1u);
          EXPECT_EQ(outcome.messages[0], field.relationText(metric));
        } else {
          EXPECT_EQ(outcome.result, 1);
          // The text after << is evaluated only when the check fails. There is a message then, so
          // taking the first one is valid.
          EXPECT_TRUE(outcome.messages.empty()) << Narrow(outcome.messages[0]);
          // Compared without a tolerance. The text in the edit may be rounded, so reading it again
          // on OK could change a length nobody touched.
          EXPECT_EQ(field.read(course, *dialog), value);
          if (field.key) {
            EXPECT_EQ(GetSettingInt(Prefix(course, field.typeId, field.qualified) + field.key, kAbsent), value);
          }
        }
        // Typed as the user reads it.
        const std::wstring text = TextFor(field, metric, value);
        // Opens with a length that usually differs from the typed one, so a dialog that ignored
        // the keys would be noticed.
        dialog = field.open(course, Middle(field));
        outcome = RunField(*dialog, field, &text);
        // Values the relation refuses are typed too, but their message was already checked in the
        // first pass.
        if (!field.Related(value)) continue;
        EXPECT_EQ(outcome.result, 1) << Narrow(text);
        EXPECT_TRUE(outcome.messages.empty()) << Narrow(text) << ": " << Narrow(outcome.messages[0]);
        EXPECT_NEAR(field.read(course, *dialog), value, Tolerance(field, metric, value)) << Narrow(text);
      }
    }
  }
}

TEST_F(LengthInputs, AnUntouchedOKChangesNoValueOfTheShapeAndWritesWhatItWasGiven) {
  for (const CLengthField& field : Fields()) {
    for (bool metric : {false, true}) {
      for (int32_t value : ValuesOf(field, metric)) {
        SCOPED_TRACE(std::string(field.name) + (metric ? " metric " : " imperial ") + std::to_string(value));
        if (!field.Related(value)) continue;
        CCourse course(L"Test", L"");
        course.SetSpecList(kAkc);
        course.SetMetric(metric);
        if (field.typeId == 0) {
          // Opened only to put the value into the course, and dropped at once. The text saved next
          // therefore already holds the value, and the second dialog starts from the same state.
          field.open(course, value);
          const std::string before = course.Serialize(false);
          std::unique_ptr<CDialogBox> dialog = field.open(course, value);
          EXPECT_EQ(RunDialog(*dialog, [](HWND window) { PressOK(window); }), 1);
          EXPECT_EQ(course.Serialize(false), before);
          continue;
        }
        std::unique_ptr<CShape> shape = NewShape(course, field.typeId);
        // The temporary dialog lives until the end of this statement, long enough for the shape to
        // take its values. The cast relies on every field with a shape id opening a CShapeDlg.
        shape->StoreDialog(static_cast<CShapeDlg&>(*field.open(course, value)));
        const std::string before = Bytes(*shape);
        std::unique_ptr<CShapeDlg> dialog(shape->type->CreateDialog(&course, kEditShapeCommand));
        shape->LoadDialog(*dialog);
        // Taken from the dialog after the shape has filled it. The setting is compared with this
        // and not with value, since what counts is the length the dialog was given.
        const int32_t given = field.read(course, *dialog);
        EXPECT_EQ(RunDialog(*dialog, [](HWND window) { PressOK(window); }), 1);
        if (field.key) {
          EXPECT_EQ(GetSettingInt(Prefix(course, field.typeId, field.qualified) + field.key, kAbsent), given);
        }
        // The full round trip: the shape fills the dialog, OK is pressed, and the dialog fills the
        // shape again. Any value changed on the way shows up in the bytes.
        shape->StoreDialog(*dialog);
        EXPECT_EQ(Bytes(*shape), before);
      }
    }
  }
}

// Clicks every radio and check box, picks another entry of every list and
// types into every edit, then cancels.
void ChangeEverythingAndCancel(HWND window) {
  for (const CChild& child : ChildrenOf(window)) {
    // Checked at each control's turn, because a radio or check box clicked earlier may have
    // enabled or disabled it.
    if (!IsWindowEnabled(child.window)) continue;
    if (IsButton(child) && (IsRadio(child.window) || IsCheckBox(child.window))) Click(child.window);
    if (!lstrcmpiW(child.className.c_str(), L"ComboBox")) {
      const int count = int(SendMessageW(child.window, CB_GETCOUNT, 0, 0));
      const int entry = int(SendMessageW(child.window, CB_GETCURSEL, 0, 0));
      // Moves to the next entry and wraps from the last to the first: with three entries, 2
      // becomes 0. A list with nothing selected reports -1 and gets entry 0. With a single entry
      // there is nothing else to pick.
      if (count > 1) Choose(window, child.id, (entry + 1) % count);
    }
  }
  // The edits come last and are listed afresh, so those made available by the clicks above are
  // typed into as well.
  for (HWND edit : EditsOf(window))
    if (IsWindowEnabled(edit)) TypeKeys(edit, L"5");
  PressCancel(window);
}

TEST_F(LengthInputs, CancelAfterChangingEverythingLeavesShapeSettingsAndTool) {
  // Each dialog with length inputs, the panel jump first: its kind list
  // turns it into another jump.
  // The jumps' dialogs are titled by a command of their own; the panel
  // jump's tool is 2488.
  for (int32_t typeId : {210, 320, 180, 370, 10, 100, 250, 70, 340, 50, 90}) {
    for (bool metric : {false, true}) {
      SCOPED_TRACE(std::to_string(typeId) + (metric ? " metric" : " imperial"));
      CCourse course(L"Test", L"");
      course.SetSpecList(kAkc);
      course.SetMetric(metric);
      course.SetShowPaths(true);
      CShapeType* type = FindShapeTypeById(typeId);
      const int32_t command = typeId == 210 ? 2488 : type->toolTextId;
      ASSERT_EQ(FindShapeTypeByCommand(command), type);
      type->SetEditOnCreate(false);
      // The pointer is released because the course takes the shape over on insertion. The test
      // never deletes it.
      CShape* shape = NewShape(course, typeId).release();
      course.InsertShape(shape);
      shape->SetSelected(true);
      ASSERT_TRUE(course.SelectTool(command));
      CShapeDlg* const tool = course.toolDialog;
      ASSERT_NE(tool, nullptr);
      // Makes a shape from the tool's dialog without adding it to the course. An unchanged pointer
      // would not show that the values inside the dialog stayed the same, but the bytes of this
      // shape do.
      const auto made = [&] {
        std::unique_ptr<CShape> next(course.toolType->NewShape(&course, CPlacement(), course.toolDialog));
        return Bytes(*next);
      };
      // Taken after the shape is inserted and the tool selected, so only what happens during the
      // edit can make a difference.
      const std::string courseBefore = course.Serialize(false), madeBefore = made();
      const auto settingsBefore = Settings();
      {
        // The course opens the dialog itself here, so RunDialog() cannot be used. The driver has
        // to exist before the call and stay alive until it returns.
        CDialogDriver driver(ChangeEverythingAndCancel);
        EXPECT_FALSE(course.EditSelectedShape());
      }
      EXPECT_EQ(course.Serialize(false), courseBefore);
      EXPECT_TRUE(Settings() == settingsBefore);
      EXPECT_EQ(course.toolType, type);
      EXPECT_EQ(course.toolDialog, tool);
      EXPECT_EQ(made(), madeBefore);
    }
  }
  // The course's own dialogs.
  for (bool metric : {false, true}) {
    CCourse course(L"Test", L"");
    course.SetMetric(metric);
    course.SetBackground(3);
    const std::string before = course.Serialize(false);
    const auto settingsBefore = Settings();
    // All three are built from the same course before the first one runs. That works because each
    // is cancelled and leaves the course as the others saw it.
    std::unique_ptr<CDialogBox> dialogs[] = {std::unique_ptr<CDialogBox>(new CCourseSizeDlg(course)),
                                             std::unique_ptr<CDialogBox>(new CBorderSizeDlg(course)),
                                             std::unique_ptr<CDialogBox>(new CBackgroundDlg(course))};
    for (auto& dialog : dialogs) EXPECT_EQ(RunDialog(*dialog, ChangeEverythingAndCancel), 2);
    EXPECT_EQ(course.Serialize(false), before);
    EXPECT_TRUE(Settings() == settingsBefore);
  }
}

TEST_F(LengthInputs, ARememberedValueBeyondEachLimitOpensInRange) {
  for (const CLengthField& field : Fields()) {
    if (!field.key) continue;
    for (bool metric : {false, true}) {
      CCourse course(L"Test", L"");
      course.SetSpecList(kAkc);
      course.SetMetric(metric);
      const CDistanceLimits limits = LimitsOf(field);
      // Only the limits of the course's own system apply here, unlike in ValuesOf(), which tries
      // the limits of both.
      const int32_t minimum = metric ? limits.metricMinimum : limits.imperialMinimum;
      const int32_t maximum = metric ? limits.metricMaximum : limits.imperialMaximum;
      // Below 1 the contact obstacles take their first standard size.
      for (int32_t remembered : {1, minimum - 1, maximum + 1, 5000, 5000000}) {
        if (remembered < 1) continue;
        SCOPED_TRACE(std::string(field.name) + (metric ? " metric " : " imperial ") + std::to_string(remembered));
        // The partners are written first, so the remembered length is one the dialog really uses:
        // wings switched on for the wing width, or the other half of a size.
        for (const CRemembered& w : field.with)
          SetSettingInt(Prefix(course, field.typeId, w.qualified) + w.key, w.value);
        SetSettingInt(Prefix(course, field.typeId, field.qualified) + field.key, remembered);
        CShapeType* type = FindShapeTypeById(field.typeId);
        // Created with the tool's command, so the remembered settings supply the length.
        // ShapeField() uses kEditShapeCommand instead and then sets the value itself.
        std::unique_ptr<CDialogBox> dialog(type->CreateDialog(&course, type->toolTextId));
        const int32_t shown = field.read(course, *dialog);
        EXPECT_GE(shown, minimum);
        EXPECT_LE(shown, maximum);
        // Nothing touched, not even the radios.
        const COutcome outcome = RunField(*dialog, field, nullptr, false);
        // A length within the limits can still break a relation. If the long jump opens at its
        // metric minimum of 10 cm, that is 39 and too short for one plank, so the message is
        // expected instead of an accepted OK.
        if (field.Related(shown)) {
          EXPECT_EQ(outcome.result, 1);
          EXPECT_TRUE(outcome.messages.empty()) << Narrow(outcome.messages[0]);
        } else {
          ASSERT_EQ(outcome.messages.size(), 1u);
          EXPECT_EQ(outcome.messages[0], field.relationText(metric));
        }
      }
    }
  }
}

TEST_F(LengthInputs, ANumberTooLargeForAnyLengthIsOutOfRangeNotAWrappedGuess) {
  for (const CLengthField& field : Fields()) {
    for (bool metric : {false, true}) {
      CCourse course(L"Test", L"");
      course.SetSpecList(kAkc);
      course.SetMetric(metric);
      // Multiplied into tenths of an inch, such numbers leave 32 bits. 2147483647 * 10 would wrap
      // to -10, and 999999999 * 10 to 1410065398.
      for (const std::wstring text : {L"99999999", L"999999999", L"2147483647"}) {
        SCOPED_TRACE(std::string(field.name) + (metric ? " metric " : " imperial ") + Narrow(text));
        // The dialog opens with a valid length, so the typed text alone can cause the message.
        std::unique_ptr<CDialogBox> dialog = field.open(course, Middle(field));
        const COutcome outcome = RunField(*dialog, field, &text);
        EXPECT_EQ(outcome.result, 2);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0], RangeText(field, metric));
        // The user is put back on the field that needs a new number.
        EXPECT_TRUE(outcome.focusOnField);
      }
    }
  }
}

TEST_F(LengthInputs, ARelationErrorPutsTheFocusOnTheFieldItNames) {
  // In each case every length is acceptable by itself and only the combination is wrong, so the
  // message must come from the relation and not from the range check.
  const struct {
    const char* name;
    std::function<std::unique_ptr<CDialogBox>(CCourse&)> open;
    CLS::Id message;  // 0: the extent check's width or length text below
    int edit;
  } cases[] = {
      {"tire diameter as wide as the frame",
       [](CCourse& c) {
         auto* d = new CTireJumpDlg(&c);
         // The two are equal, which is refused: the tire must be smaller than the frame. The
         // message is the same as in the next case, so only the focus tells them apart.
         d->SetWidth(360);
         d->SetTireDiameter(360);
         return std::unique_ptr<CDialogBox>(d);
       },
       2571, 1},
      {"standard tire in a narrow frame",
       [](CCourse& c) {
         auto* d = new CTireJumpDlg(&c);
         // 240 is the default tire diameter in the table of fields, and with it the frame width
         // gets the focus instead of the diameter.
         d->SetWidth(240);
         d->SetTireDiameter(240);
         return std::unique_ptr<CDialogBox>(d);
       },
       2571, 0},
      {"long jump too short",
       [](CCourse& c) {
         auto* d = new CLongJumpDlg(&c);
         // Four planks of 4 inches each need at least 160, more than the 100 given here.
         d->SetLength(100);
         d->SetPlankCount(4);
         return std::unique_ptr<CDialogBox>(d);
       },
       2566, 0},
      {"A-frame apex at the ramp",
       [](CCourse& c) {
         auto* d = new CAFrameDlg(&c);
         d->SetPlankLength(960);
         // 960 is the top of the height range, 96 inches, so the height alone is fine. It fails
         // because it must stay below the length, and equal is not below.
         d->SetHeight(960);
         return std::unique_ptr<CDialogBox>(d);
       },
       2554, 1},
      {"dog walk at its plank",
       [](CCourse& c) {
         auto* d = new CDogWalkDlg(&c);
         d->SetPlankLength(600);
         d->SetHeight(600);
         return std::unique_ptr<CDialogBox>(d);
       },
       2562, 1},
      {"course too wide",
       [](CCourse& c) {
         // 30000 of width and 120 of border make 30120, just over the limit of 30000. The size
         // dialog puts the focus on the width.
         c.SetCourseSize(30000, 1200);
         c.SetLeftBorder(120);
         return std::unique_ptr<CDialogBox>(new CCourseSizeDlg(c));
       },
       2559, 0},
      {"course too long",
       [](CCourse& c) {
         c.SetCourseSize(1200, 30000);
         c.SetTopBorder(120);
         return std::unique_ptr<CDialogBox>(new CCourseSizeDlg(c));
       },
       2558, 1},
      {"borders too wide",
       [](CCourse& c) {
         // The same course as in the size dialog's case, but this dialog has only border inputs,
         // so the focus goes to the left border, the one that is not zero.
         c.SetCourseSize(30000, 1200);
         c.SetLeftBorder(120);
         return std::unique_ptr<CDialogBox>(new CBorderSizeDlg(c));
       },
       2559, 1},
      {"borders too long",
       [](CCourse& c) {
         c.SetCourseSize(1200, 30000);
         c.SetTopBorder(120);
         return std::unique_ptr<CDialogBox>(new CBorderSizeDlg(c));
       },
       2558, 0},
  };
  for (const auto& c : cases) {
    for (bool metric : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (metric ? " metric" : " imperial"));
      CCourse course(L"Test", L"");
      course.SetSpecList(kAkc);
      course.SetMetric(metric);
      // Clears the borders before the case sets its own values, so the sums in the cases hold
      // exactly.
      PlainCourse(course);
      std::unique_ptr<CDialogBox> dialog = c.open(course);
      bool focused = false;
      EXPECT_EQ(RunDialog(*dialog,
                          [&](HWND window) {
                            PressOK(window);
                            focused = GetFocus() == EditsOf(window)[size_t(c.edit)];
                          }),
                2);
      ASSERT_EQ(CDialogDriver::Messages().size(), 1u);
      const std::wstring expected =
          c.message == 2559 || c.message == 2558 ? ExtentText(c.message)(metric) : GetUiText(c.message);
      EXPECT_EQ(CDialogDriver::Messages()[0], expected);
      EXPECT_TRUE(focused);
    }
  }
}

}  // namespace
