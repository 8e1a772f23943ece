#pragma once
// TextWithLinks: a text whose text may hold link tags, <link=name>shown text</link>. It shows the
// text without the tags, finds the boxes of each link's letters when it builds its mesh (one per
// line the link spans), and raises LinkClicked with the link's name when a tap hits one.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

class TextWithLinks : public engine::Text, public engine::IPointerClickHandler {
public:
    struct HrefInfo {
        int startIndex = 0;  // first vertex of the link's first letter
        int endIndex = 0;    // last vertex of its last letter
        std::string name;
        std::vector<engine::Rect> boxes;  // in the text's own space, one per line
    };

    engine::Event<std::string> LinkClicked;  // the tapped link's name ("policy", "terms")

    // group 1: the link's name, group 2: its text.
    static const std::regex& regexp();

    // The text to show: text() with each link tag replaced by its inner text; rebuilds the links.
    const std::string& GetOutputText();
    // The links of the last built text.
    const std::vector<HrefInfo>& Links() const { return hrefInfos; }

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<TextWithLinks>& t);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    std::string_view shownText() const override;

private:
    // Writes the output text of `source` into the shared builder; fills `links` when given.
    static const std::string& BuildOutput(const std::string& source, bool richText, std::vector<HrefInfo>* links);
    void MeasureLinks(const engine::VertexHelper& vh);

    std::vector<HrefInfo> hrefInfos;
    // The output of outputSource_, kept for the layout, which asks between mesh builds.
    mutable std::string output_;
    mutable std::string outputSource_;
    mutable bool outputRichText_ = true;
    mutable bool outputBuilt_ = false;
};
