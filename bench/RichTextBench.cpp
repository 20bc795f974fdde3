// Rich text to HTML on texts of a given length with a format change every 20 characters (bold,
// colour, size and italic in turn) and a paragraph break every 200: the walk must stay linear
// in the length of the text.
#include "BenchTexts.h"
#include "generator/RichTextHtml.h"
#include "richtext/RichTextBox.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_RichTextToHtml(benchmark::State& state) {
    const std::string rtf = talvena::bench::FormattedText(state.range(0));
    talvena::RichTextBox box;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string html = talvena::RichTextToHtml(box, rtf, "#000000");
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["html_bytes"] = static_cast<double>(bytes);
    state.counters["chars"] = static_cast<double>(box.Length());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichTextToHtml)->Arg(2500)->Arg(30000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RtfReadWrite(benchmark::State& state) {
    const std::string rtf = talvena::bench::FormattedText(state.range(0));
    for (auto _ : state) {
        const std::string again = talvena::WriteRtf(talvena::ReadRtf(rtf));
        benchmark::DoNotOptimize(again.data());
    }
}
BENCHMARK(BM_RtfReadWrite)->Arg(2500)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
