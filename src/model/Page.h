// classPage: one page of the site: its title, its structure number and its objects.
#pragma once

#include "model/Collection.h"
#include "model/Object.h"

#include <cstdint>
#include <string>

namespace talvena {

class classPage {
public:
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string sData) { m_title = std::move(sData); } // stored untrimmed

    std::int16_t Style() const { return m_style; }
    void SetStyle(std::int16_t iData) { m_style = iData; }

    std::int16_t TotalObjects() const { return m_totalObjects; }
    void SetTotalObjects(std::int16_t iData) { m_totalObjects = iData; }

    Collection<classObject> Object;

    // Rebuilds the objects from the definition of structure Style(), carrying the content of
    // the former objects over to new objects of the same kind.
    void ReadPropFromFile();

    // The page record of a project file at the stream's position.
    bool PutInFile(ProjectWriter& f) const;
    bool GetFromFile(ProjectReader& f);

private:
    std::string m_title;
    std::int16_t m_style = 1;
    std::int16_t m_totalObjects = 0;
};

} // namespace talvena
