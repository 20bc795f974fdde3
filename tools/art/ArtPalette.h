// The one palette of Talvena's pictures. The landscape colours are those of the page structure
// pictures, so the icons, the logo and the structures read as one family; the light always
// comes from the top left.
#pragma once

#include <QColor>

namespace talvena::art {

// Brand blues, from the lit top of a surface to its shaded bottom.
inline const QColor kBlueLight{102, 165, 226};
inline const QColor kBlue{47, 112, 186};
inline const QColor kBlueDeep{24, 70, 131};
inline const QColor kBlueNight{16, 48, 94};

// Landscape: sky, sun and hills.
inline const QColor kSkyTop{199, 224, 247};
inline const QColor kSky{222, 237, 250};
inline const QColor kSun{245, 183, 62};
inline const QColor kSunDeep{229, 140, 38};
inline const QColor kHillFar{119, 174, 110};
inline const QColor kHillNear{79, 138, 91};

// Paper and ink.
inline const QColor kPaper{255, 255, 255};
inline const QColor kPaperShade{236, 240, 245};
inline const QColor kPaperEdge{138, 151, 166};
inline const QColor kInk{43, 52, 64};
inline const QColor kTextLine{169, 176, 184};

// Folders.
inline const QColor kFolderLight{253, 216, 124};
inline const QColor kFolder{244, 184, 66};
inline const QColor kFolderBack{229, 165, 52};
inline const QColor kFolderEdge{176, 118, 28};

// The colour bar of the colour button.
inline const QColor kRed{224, 68, 58};
inline const QColor kGreen{76, 166, 84};

} // namespace talvena::art
