/*
 * Strips link tags from the text and makes the remaining words tappable. BuildOutput writes the
 * plain text and notes which vertices belong to each link, OnPopulateMesh lets the base class
 * build the mesh from that text, and MeasureLinks turns the vertex ranges into boxes that
 * OnPointerClick tests. The ranges are valid only for the mesh of the same text, so building,
 * layout and measuring must run in this order.
 */
#include "game/ui/text/TextWithLinks.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"

namespace {

constexpr int VERTICES_PER_LETTER = 4;  // the text's mesh has one quad per drawn letter

std::string& textBuilder() {
    static std::string builder;  // shared by every instance; main thread only
    return builder;
}

}  // namespace

const std::regex& TextWithLinks::regexp() {
    // Compiled once, on first use. The lazy group 2 ends at the nearest closing tag, so two links
    // on one line stay separate. A dot matches no line break, so a link whose inner text holds one
    // is not recognised and its tags stay in the output.
    static const std::regex pattern("<link=([^>\\n\\s]+)>(.*?)(</link>)", std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

// The letter indices count the quads the text generator makes (tags, spaces and line breaks make
// none), each counted over everything before it, so a tag opened before a link still reads as one.
const std::string& TextWithLinks::BuildOutput(const std::string& source, bool richText,
                                              std::vector<HrefInfo>* links) {
    // The result refers to the shared builder, which the next call from any instance overwrites;
    // callers copy it at once.
    std::string& out = textBuilder();
    out.clear();
    if (links) links->clear();
    auto last = source.cbegin();
    for (std::sregex_iterator it(source.begin(), source.end(), regexp()), end; it != end; ++it) {
        const std::smatch& match = *it;
        out.append(last, match[0].first);
        if (links) {
            // For "Read <link=terms>our terms</link>" the count is 4 before the inner text and 12
            // after it, so the link covers vertices 16 to 47.
            const int before = engine::TextGenerator::DrawnGlyphCount(out, richText);
            out.append(match[2].first, match[2].second);
            const int after = engine::TextGenerator::DrawnGlyphCount(out, richText);
            links->push_back({before * VERTICES_PER_LETTER, after * VERTICES_PER_LETTER - 1, match[1].str(), {}});
        } else {
            out.append(match[2].first, match[2].second);
        }
        last = match[0].second;
    }
    // The rest after the last link; without links this is the whole source.
    out.append(last, source.cend());
    return out;
}

const std::string& TextWithLinks::GetOutputText() {
    output_ = BuildOutput(text(), supportRichText(), &hrefInfos);
    outputSource_ = text();
    outputRichText_ = supportRichText();
    outputBuilt_ = true;
    return output_;
}

std::string_view TextWithLinks::shownText() const {
    if (!outputBuilt_ || outputSource_ != text() || outputRichText_ != supportRichText()) {
        // No link list is passed: this const method may run between mesh builds and must leave the
        // links and their measured boxes alone.
        output_ = BuildOutput(text(), supportRichText(), nullptr);
        outputSource_ = text();
        outputRichText_ = supportRichText();
        outputBuilt_ = true;
    }
    return output_;
}

void TextWithLinks::OnPopulateMesh(engine::VertexHelper& vh) {
    // Rebuilt even if the text is unchanged, so the link ranges are fresh; the cache it fills then
    // makes shownText() return this same output.
    GetOutputText();
    Text::OnPopulateMesh(vh);  // lays out shownText(), the output just built
    MeasureLinks(vh);
}

void TextWithLinks::MeasureLinks(const engine::VertexHelper& vh) {
    const auto& vertices = vh.vertices();
    const int count = vh.currentVertCount();
    auto point = [&](int i) {
        const engine::Vector3& p = vertices[static_cast<size_t>(i)].position;
        return engine::Vector2{p.x, p.y};
    };
    for (HrefInfo& link : hrefInfos) {
        link.boxes.clear();
        // A link that starts beyond the mesh, as when the text is cut short, keeps no boxes and
        // cannot be tapped.
        if (link.startIndex < 0 || link.startIndex >= count) continue;
        engine::Vector2 min = point(link.startIndex), max = min;
        // The last vertex is left out; any three corners of an upright quad already include two
        // opposite ones and so give its full extent.
        for (int i = link.startIndex; i < link.endIndex && i < count; ++i) {
            const engine::Vector2 p = point(i);
            // With a box from x 120 to 200, a vertex at x 0 closes that box and starts the next
            // one.
            if (p.x < min.x) {
                // Left of the box: the link goes on on the next line.
                link.boxes.emplace_back(min, max - min);
                min = max = p;
                continue;
            }
            min = engine::Vector2::Min(min, p);
            max = engine::Vector2::Max(max, p);
        }
        link.boxes.emplace_back(min, max - min);
    }
}

void TextWithLinks::OnPointerClick(engine::PointerEventData& e) {
    // The boxes come from vertex positions, so the tap is brought into the text's own space before
    // the test.
    const engine::Vector2 local = rectTransform()->WorldToLocal(e.position);
    for (const HrefInfo& link : hrefInfos) {
        for (const engine::Rect& box : link.boxes) {
            if (!box.Contains(local)) continue;
            LinkClicked.Raise(link.name);
            // One tap raises at most one event, and the links are not touched again after the
            // handlers ran, which may have changed the text.
            return;
        }
    }
}

void TextWithLinks::Reflect(engine::TypeBuilder<TextWithLinks>& t) { t.Base<engine::Text>(); }

REFLECT_TYPE(TextWithLinks);
