// classObject: one slot of a page structure, holding a picture path or a formatted text (RTF).
#pragma once

#include <cstdint>
#include <string>

namespace talvena {

class ProjectWriter;
class ProjectReader;

enum ObjectKind : std::int32_t { otImage = 0, otText = 1 };

class classObject {
public:
    std::int32_t ObjectType() const { return m_objectType; }
    void SetObjectType(std::int32_t eData) { m_objectType = eData; }

    // Image object: the picture's full path. Text object: the RTF document.
    const std::string& Info() const { return m_info; }
    void SetInfo(std::string sData) { m_info = std::move(sData); }

    // The object's frame on the structure picture, in twips; not stored in project files.
    std::int16_t ShpLeft = 0;
    std::int16_t ShpTop = 0;
    std::int16_t ShpWidth = 0;
    std::int16_t ShpHeight = 0;

    // The object record of a project file at the stream's position.
    bool PutInFile(ProjectWriter& f) const;
    bool GetFromFile(ProjectReader& f);

private:
    std::int32_t m_objectType = otImage;
    std::string m_info;
};

} // namespace talvena
