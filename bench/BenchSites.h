// Sites shared by the benchmarks.
#pragma once

#include "model/Site.h"

#include <string>

namespace talvena::bench {

// The largest site the wizard makes: ten pages of the structure with six objects, three
// pictures (named by `picture(page, object)`) and three copies of `text` on each.
template <class PictureName>
void AddLargestPages(classSite& site, const std::string& text, PictureName picture) {
    site.SetTotalPages(10);
    for (int p = 1; p <= 10; ++p) {
        classPage& page = site.Page.Add();
        page.SetTitle("Pagina " + std::to_string(p));
        page.SetStyle(15);
        for (int o = 1; o <= 6; ++o) {
            classObject& object = page.Object.Add();
            object.SetObjectType(o <= 3 ? otImage : otText);
            object.SetInfo(o <= 3 ? picture(p, o) : text);
        }
        page.SetTotalObjects(6);
    }
}

} // namespace talvena::bench
