#include "model/PageStructure.h"

#include "model/Page.h"
#include "util/AppPath.h"
#include "util/IniFile.h"
#include "util/Strings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace talvena {
namespace {

// A whole number in the 16-bit range, blanks around it allowed; nothing else.
std::optional<std::int16_t> WholeNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// The four fields of "ShpPosition"; a damaged value (fewer fields, a field that is no whole
// number or lies beyond 16 bits) gives the whole default rectangle, so the object still has a
// place on the picture.
std::array<std::int16_t, 4> Rectangle(const std::string& value) {
    std::array<std::int16_t, 4> rect{};
    for (int i = 0; i < 4; ++i) {
        const auto n = WholeNumber(GetToken(value, i + 1, ","));
        if (!n) return {0, 0, 15, 15};
        rect[static_cast<std::size_t>(i)] = *n;
    }
    return rect;
}

// "TotalObjects" as a count of objects to make: Val's number rounded to 16 bits, then held
// within 0..MaxStructureObjects.
int ObjectCount(const std::string& value) {
    const double number = Val(value);
    std::int16_t count = 0;
    if (!ToInt16(number, count)) return number < 0 ? 0 : MaxStructureObjects;
    return count < 0 ? 0 : std::min<int>(count, MaxStructureObjects);
}

} // namespace

std::string PageStructurePath(std::int16_t iStyle) {
    return AppPath() + "\\Strutture\\PageStyle" + ZeroPad(iStyle, 2) + ".ini";
}

void ApplyPageStructure(classPage& oPage, const IniFile& definition) {
    const int count = ObjectCount(definition.Get("PageStyle", "TotalObjects", "1"));
    std::vector<std::unique_ptr<classObject>> fresh;
    fresh.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::string section = "Object" + ZeroPad(i, 2);
        auto object = std::make_unique<classObject>();
        object->SetObjectType(definition.Get(section, "Type", "Text") == "Text" ? otText : otImage);
        const auto rect = Rectangle(definition.Get(section, "ShpPosition", "0,0,15,15"));
        object->ShpLeft = rect[0];
        object->ShpTop = rect[1];
        object->ShpWidth = rect[2];
        object->ShpHeight = rect[3];
        fresh.push_back(std::move(object));
    }

    // The former objects form a pool; each new object takes the content of the first one of
    // its kind still in it.
    std::vector<std::unique_ptr<classObject>> pool = oPage.Object.TakeAll();
    for (auto& object : fresh) {
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            if ((*it)->ObjectType() == object->ObjectType()) {
                object->SetInfo((*it)->Info());
                pool.erase(it);
                break;
            }
        }
        oPage.Object.Add(std::move(object));
    }
    oPage.SetTotalObjects(static_cast<std::int16_t>(count));
}

bool PlacePageObjects(classPage& oPage) {
    classPage made;
    made.SetStyle(oPage.Style());
    made.ReadPropFromFile();
    if (made.Object.Count() != oPage.Object.Count()) return false;
    for (int k = 1; k <= made.Object.Count(); ++k)
        if (made.Object.Item(k).ObjectType() != oPage.Object.Item(k).ObjectType()) return false;
    for (int k = 1; k <= made.Object.Count(); ++k) {
        const classObject& from = made.Object.Item(k);
        classObject& to = oPage.Object.Item(k);
        to.ShpLeft = from.ShpLeft;
        to.ShpTop = from.ShpTop;
        to.ShpWidth = from.ShpWidth;
        to.ShpHeight = from.ShpHeight;
    }
    return true;
}

void classPage::ReadPropFromFile() {
    ApplyPageStructure(*this, IniFile::Load(PageStructurePath(m_style)));
}

} // namespace talvena
