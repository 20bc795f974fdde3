// The body of a page: a centred run of borderless tables, one per row of the page's
// structure, whose cells hold the page's objects in order; and the copies of its pictures.
#include "generator/GenerationError.h"
#include "generator/SiteExport.h"
#include "util/CodePage.h"
#include "util/Files.h"
#include "util/Strings.h"

#include <vector>

namespace talvena {
namespace {

// Cells per row, top to bottom, for a structure number.
std::vector<int> RowsOf(int style) {
    switch (style) {
    case 1:
    case 2:
        return {1};
    case 3:
    case 4:
        return {2};
    case 5:
    case 6:
    case 7:
    case 8:
        return {2, 2};
    case 9:
    case 10:
    case 11:
    case 12:
        return {2, 2, 2};
    case 13:
    case 14:
        return {1, 1};
    case 15:
        return {3, 3};
    default:
        return {};
    }
}

std::string CellTag(int cells, const classObject& object) {
    switch (cells) {
    case 1:
        return "<TD WIDTH=\"100%\">";
    case 2:
        return "<TD WIDTH=\"50%\">";
    default:
        return std::string("<TD WIDTH=\"33%\" ") +
               (object.ObjectType() == otText ? "VALIGN=\"TOP\"" : "") + ">";
    }
}

} // namespace

std::string SiteExport::PageBodyHtml(const classPage& oPage) {
    std::string body;
    AppendPageBodyHtml(body, oPage);
    return body;
}

void SiteExport::AppendPageBodyHtml(std::string& body, const classPage& oPage) {
    // Each cell's HTML goes straight into the body, which is made large enough up front for
    // what its texts usually give: a page body is the largest thing the export builds.
    std::size_t size = body.size() + 256;
    for (const auto& object : oPage.Object)
        size += 128 + (object->ObjectType() == otText ? 2 * object->Info().size() : 0);
    body.reserve(size);
    body.append("<CENTER>").append(CrLf);
    int next = 1;
    for (const int rowCells : RowsOf(oPage.Style())) {
        body.append("<TABLE BORDER=\"0\" CELLPADDING=\"5\" WIDTH=\"95%\">").append(CrLf);
        body.append("\t<TR>");
        for (int c = 0; c < rowCells; ++c, ++next) {
            if (next > oPage.Object.Count()) throw GenerationError::SubscriptOutOfRange();
            const classObject& object = oPage.Object.Item(next);
            body.append(CrLf).append("\t").append(CellTag(rowCells, object)).append(CrLf);
            AppendObjectHtml(body, object);
            body.append(CrLf).append("\t</TD>");
        }
        body.append(CrLf).append("</TR>").append(CrLf).append("</TABLE>");
    }
    body.append(CrLf).append("</CENTER>");

    // Every picture of the page is copied, also one the structure does not show; a name that
    // is already there (an earlier object, an earlier run) is not copied again.
    const std::string images = m_site.ExportDir() + "\\images\\";
    for (const auto& object : oPage.Object) {
        if (object->ObjectType() != otImage || Trim(object->Info()).empty()) continue;
        const std::string name = FileNameOf(object->Info());
        if (FileExists(images + name)) continue;
        if (auto e = CopyUserPicture(object->Info(), images + LCase(name)))
            CopyFailed(object->Info(), e);
    }
}

} // namespace talvena
