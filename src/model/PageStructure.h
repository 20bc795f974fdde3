// Page structures: the fifteen arrangements of text and picture slots defined by the files
// "PageStyleNN.ini" in the folder "Strutture" of the program folder, and how a page takes its
// objects from one of them.
#pragma once

#include <cstdint>
#include <string>

namespace talvena {

class classPage;
class IniFile;

inline constexpr int PageStructureCount = 15;

// Where the object editor shows the large structure picture inside its picture frame, in
// twips: the rectangles of the definition files are frame coordinates.
inline constexpr int StructurePictureLeft = 75;
inline constexpr int StructurePictureTop = 60;
inline constexpr int StructurePictureWidth = 4725;
inline constexpr int StructurePictureHeight = 3690;
inline constexpr int TwipsPerPixel = 15;

// The most objects a structure may declare: the object sections are numbered with two
// digits. A larger count is cut to it, a negative one gives no objects.
inline constexpr int MaxStructureObjects = 99;

// The definition file of structure iStyle, as a model path in the program folder.
std::string PageStructurePath(std::int16_t iStyle);

// Rebuilds the objects of the page from a parsed definition, carrying the content of the
// former objects over to new objects of the same kind (what ReadPropFromFile does with the
// file of the page's structure).
void ApplyPageStructure(classPage& oPage, const IniFile& definition);

// Gives the objects of a page read from a file (whose rectangles no file keeps) the rectangles
// of its structure, when they are the objects that structure makes, kind by kind; the contents
// stay as they are. False, changing nothing, when they are not.
bool PlacePageObjects(classPage& oPage);

} // namespace talvena
