// The text layer of the 3DO and KEY readers: TTextFile's line reading from disk and the
// line scanning routines on lines as the game's files have them.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "files/disk_file.h"
#include "text/scan_string.h"
#include "text/sectioned_text.h"
#include "text/text_file.h"
#include "text/text_numbers.h"
#include "text/text_words.h"

namespace spindrel::bench {

namespace {

// Reads every line of a generated file of state.range(0) lines (about 40 bytes each).
void TextFileReadln(benchmark::State& state, bool crlf) {
    // The text is built and written once, outside the timed loop, so each iteration measures only
    // opening and reading; the two line-end variants get separate file names.
    const std::string text = MakeTextLines(static_cast<int>(state.range(0)), crlf);
    const std::string path = WriteScratchFile(crlf ? "lines_crlf.txt" : "lines.txt", text);
    for (auto _ : state) {
        // Each iteration opens the file afresh, so every pass starts at the beginning and includes
        // the cost of opening.
        TTextFile file(TDiskFile::CreateRead(path));
        std::size_t bytes = 0;
        while (!file.Eof()) {
            // Summing the line sizes gives the loop a result for DoNotOptimize to hold, so the
            // reads cannot be dropped.
            bytes += file.Readln().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Bytes are counted as the whole file per iteration, line ends included, not as the summed
    // line sizes; 100000 lines of about 40 bytes give about 4 MB per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextFileReadlnLF(benchmark::State& state) {
    TextFileReadln(state, false);
}
void BM_TextFileReadlnCRLF(benchmark::State& state) {
    TextFileReadln(state, true);
}
BENCHMARK(BM_TextFileReadlnLF)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFileReadlnCRLF)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reader's normalisation of every raw line (comment, trimming, upper case).
void BM_NormaliseLine(benchmark::State& state) {
    // The leading blanks, the trailing comment and the final carriage return each give the
    // normalisation work to do.
    const std::string line = "  12:  0.123456 -1.500000 3.250000 0   # a vertex\r";
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormaliseLine(line));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormaliseLine);

void BM_ScanVertexLine(benchmark::State& state) {
    const std::string line = "12: 0.123456 -1.500000 3.250000 0";
    std::string scratch;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (auto _ : state) {
        // The targets live outside the loop, so the scratch string keeps its capacity and the loop
        // measures scanning rather than setup; the line's fifth word has no conversion in the
        // format.
        ScanString(line, "%s %f %f %f", {&scratch, &x, &y, &z});
        benchmark::DoNotOptimize(x + y + z);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanVertexLine);

void BM_ScanTextureVertexLine(benchmark::State& state) {
    const std::string line = "3: 63.00 0.00";
    std::string scratch;
    float u = 0.0F;
    float v = 0.0F;
    for (auto _ : state) {
        // Here the targets are floats paired with %l, where the vertex line pairs %f with doubles.
        ScanString(line, "%s %l %l", {&scratch, &u, &v});
        benchmark::DoNotOptimize(u + v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanTextureVertexLine);

// The 18 conversions of a hierarchy node line.
void BM_ScanNodeLine(benchmark::State& state) {
    const std::string line = "12: 0X0 0X1 12 11 -1 -1 0 0.000000 0.100000 0.000000 5.000000 "
                             "10.000000 0.000000 0.000000 0.000000 0.000000 NODE12";
    std::string scratch;
    std::string name;
    std::int32_t mesh = 0;
    std::int32_t parent = 0;
    double v[9] = {};
    for (auto _ : state) {
        // The three leading words and the three after parent all land in one scratch string; this
        // line gives mesh 12, parent 11, nine doubles from 0.0 to 0.0, and name NODE12.
        ScanString(line, "%s %s %s %d %d %s %s %s %f %f %f %f %f %f %f %f %f %s",
                   {&scratch, &scratch, &scratch, &mesh, &parent, &scratch, &scratch, &scratch,
                    &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &name});
        benchmark::DoNotOptimize(v[8]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanNodeLine);

// A face line taken apart as the 3DO reader does: words and lenient conversions.
void BM_ReadFaceWords(benchmark::State& state) {
    const std::string line = "17: 1 0X0 4 3 3 0.0000 4 17, 0 18, 1 19, 2 20, 3";
    for (auto _ : state) {
        std::string word;
        std::int32_t i = 0;
        std::uint32_t u = 0;
        float f = 0.0F;
        // Reading starts at position 1, and each call's returned position feeds the next; the
        // first word, "17:", is read and dropped.
        int position = ReadWord(line, 1, word);
        position = ReadWord(line, position, word);
        ParseInt(word, i);
        position = ReadWord(line, position, word);
        ParseHex(word, u);
        for (int k = 0; k < 3; ++k) {
            position = ReadWord(line, position, word);
            ParseInt(word, i);
        }
        position = ReadWord(line, position, word);
        ParseFloat(word, f);
        // Words such as "17," carry a comma, which the lenient conversion must get past; the loop
        // ends on an empty word, which ParseInt also sees once.
        while (!word.empty()) {
            position = ReadWord(line, position, word);
            ParseInt(word, i);
        }
        benchmark::DoNotOptimize(i + static_cast<std::int32_t>(u) + static_cast<int>(f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFaceWords);

void BM_GetWord(benchmark::State& state) {
    const std::string line = "0: 0x0 0x1 0 -1 1 -1 1 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 root";
    for (auto _ : state) {
        // The line has 18 words, so asking for word 18 makes the search run across the whole line.
        benchmark::DoNotOptimize(GetWord(line, 18));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetWord);

} // namespace

} // namespace spindrel::bench
