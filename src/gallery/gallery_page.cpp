// The gallery's index.html.

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/exceptions.h"
#include "files/fs_path.h"
#include "gallery/gallery_entry.h"

namespace spindrel {

namespace {

// Replaces the four characters that can end text or a double-quoted attribute. Every attribute
// this page writes is double-quoted, so single quotes pass unchanged, as do all other bytes.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>)";

// Begins by closing the <title> that kHead opens, so the escaped title goes between the two.
// kScript likewise begins by closing the grid div opened in WriteGalleryPage.
constexpr const char* kStyle = R"(</title>
<style>
body{font-family:sans-serif;background:#222;color:#ddd;margin:1em}
input{font-size:1em;padding:.3em;width:20em;margin-bottom:1em}
.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(220px,1fr));gap:12px}
figure{margin:0;background:#333;padding:6px;border-radius:4px}
figure img{width:100%;display:block}
figcaption{font-size:.85em;word-break:break-all}
.name{font-weight:bold}
.warn{color:#e0c060}
.err{color:#ff7070}
</style></head><body>
)";

// The script shows a figure when its data-name contains the lower-cased search text, so data-name
// must already be in lower case.
constexpr const char* kScript = R"(</div>
<script>
document.getElementById('search').addEventListener('input', (e) => {
  const q = e.target.value.toLowerCase();
  for (const f of document.querySelectorAll('figure')) {
    f.style.display = f.dataset.name.includes(q) ? '' : 'none';
  }
});
</script>
</body></html>
)";

// Folds only ASCII letters; every other byte passes unchanged.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

void WriteGalleryPage(const std::string& dir, const std::string& title,
                      const std::vector<TGalleryEntry>& entries) {
    std::string html = kHead + Escape(title) + kStyle;
    html += "<h1>" + Escape(title) + "</h1>\n<input id=\"search\" type=\"search\" " +
            "placeholder=\"Search by name\">\n<div class=\"grid\">\n";
    for (const TGalleryEntry& e : entries) {
        // Lower-cased before escaping: a name "A&B.3DO" becomes data-name "a&amp;b.3do", which the
        // browser reads back as a&b.3do for the search.
        html += "<figure data-name=\"" + Escape(Lower(e.name)) + "\"><img src=\"" +
                Escape(e.thumbnail) + "\" alt=\"" + Escape(e.name) + "\" loading=\"lazy\">" +
                "<figcaption><div class=\"name\">" + Escape(e.name) + "</div>";
        // An entry with an error shows the message in place of its counts. Its warnings follow
        // either way.
        if (e.error.empty()) {
            html += "<div>" + std::to_string(e.meshes) + " meshes, " + std::to_string(e.faces) +
                    " faces</div>";
        } else {
            html += "<div class=\"err\">" + Escape(e.error) + "</div>";
        }
        for (const std::string& w : e.warnings) {
            html += "<div class=\"warn\">" + Escape(w) + "</div>";
        }
        html += "</figcaption></figure>\n";
    }
    html += kScript;
    const std::string path = dir + "/index.html";
    std::ofstream file(FsPath(path), std::ios::binary | std::ios::trunc);
    file << html;
    // The stream is tested after close, so a failure in the final flush also throws.
    file.close();
    if (!file) {
        throw Exception("Cannot write " + path + ": " + std::strerror(errno));
    }
}

} // namespace spindrel
