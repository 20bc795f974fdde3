// The percentages the export reports.
#pragma once

#include <cstdint>

namespace talvena {

// The progress reported before page `page` of `pages` is written: 20 + 60·page/pages, rounded
// to the nearest whole number with an exact half going to the even neighbour.
std::int16_t PagePercent(int page, int pages);

} // namespace talvena
