// XmlReader, the wasm build's XML reader, against the desktop's expat parse
// (XmlDocument) on a table of documents: the same ones accepted, with the same
// tree, and the same ones refused, most with expat's own words and place.
#include "engine/net/XmlReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/XmlDocument.h"
#include "engine/net/XmlNode.h"

namespace engine {
namespace {

// A tree as text, as XmlElement shows it (the first child of each name):
// name, the attributes `like` has, in its order, and the children.
std::string shapeOf(const XmlElement& element, const XmlNode& like) {
    std::string text(element.name());
    for (const auto& [name, value] : like.attributes) {
        text += " " + name + "=[" + element.attribute(name).value_or("<none>") + "]";
    }
    text += " {";
    for (const auto& child : like.children) {
        text += shapeOf(element.child(child->name), *child) + ";";
    }
    return text + "}";
}

// How many children of `like` the other tree has by name (at most one per
// name can be seen through XmlElement).
std::size_t countChildren(const XmlElement& element, const XmlNode& like) {
    std::size_t found = 0;
    for (const auto& child : like.children) found += element.child(child->name) ? 1 : 0;
    return found;
}

struct Document {
    std::string text;
    bool sameMessage = true;  // refusals: expat's message, place and all
};

const std::vector<Document> documents = {
    {R"(<GameData><iconpromo a="1" A="2"/><iconpromo a="3"/></GameData>)"},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b x='1'/>\r\n</a>\n"},
    {"\xEF\xBB\xBF<a/>"},
    {"<!-- note --><?pi data?><a><!-- inside --><?x y?><![CDATA[<not> & markup]]></a><!--end-->"},
    {"<!DOCTYPE a><a/>"},
    {"<a><!----><!-- - --></a>"},
    {R"(<a v="&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x20AC;" w="tab	new
line" q='"'/>)"},
    {"<a>text &amp; more</a>"},
    {"<a x = \"1\"\t y=\"2\" ></a >"},
    {"<é ü=\"ö\"><ß/></é>"},
    {"<a:b c:d=\"1\" _e-f.g=\"2\"/>"},
    {"<a>\xF0\x9F\x90\x8D</a>"},
    {"<a v=\"&#xE000;&#x10FFFF;\"/>"},
    // refused
    {"<GameData><moregames></GameData>"},
    {""},
    {"   "},
    {"<a>"},
    {"<a></b>"},
    {"<a/><b/>"},
    {"<a/>junk"},
    {"<a x=\"1\" x=\"2\"/>"},
    {"<a>&nbsp;</a>"},
    {"<a x=\"&undefined;\"/>"},
    {"<a>&#0;</a>", false},
    {"<a>&#xDFFF;</a>", false},
    {"<a>&#x110000;</a>", false},
    {"<a><!--></a>", false},
    {"<a>\x01</a>"},
    {"<a>\xC3</a>"},
    {"<a>\xED\xA0\x80</a>"},
    {"<a x=1/>", false},
    {"<a x=\"<\"/>", false},
    {"<a><!-- a -- b --></a>", false},
    {"<a><![CDATA[open</a>", false},
    {"<a> ]]> </a>", false},
    {"<a/><?xml version=\"1.0\"?>", false},
    {"<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", false},
    {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
    {"text<a/>", false},
    {"<1a/>", false},
    {"<a b/>", false},
    {"<a x=\"1\"y=\"2\"/>", false},
    {"<a>&amp</a>", false},
};

TEST(XmlReaderTest, AcceptsAndRefusesAsExpatDoes) {
    for (const Document& document : documents) {
        SCOPED_TRACE("document \"" + document.text + "\"");
        XmlDocument expat;
        const bool expatAccepts = expat.parse(document.text);
        XmlReader reader(document.text, XmlLimits{}.maxDepth);
        const std::unique_ptr<XmlNode> ours = reader.read();
        ASSERT_EQ(ours != nullptr, expatAccepts) << expat.error() << " / " << reader.error();
        if (expatAccepts) {
            EXPECT_EQ(shapeOf(expat.root(), *ours), shapeOf(XmlElement(ours.get()), *ours));
            EXPECT_EQ(ours->children.size(), countChildren(expat.root(), *ours));
        } else if (document.sameMessage) {
            EXPECT_EQ(reader.error(), expat.error());
        }
    }
}

TEST(XmlReaderTest, AttributeValuesAreDecodedAndNormalised) {
    XmlReader reader(R"(<a v="&lt;&#xE9;&#x20AC;&#65;&#x1F40D;" w="one	two
three"/>)",
                     64);
    const auto root = reader.read();
    ASSERT_TRUE(root) << reader.error();
    ASSERT_EQ(root->attributes.size(), 2u);
    EXPECT_EQ(root->attributes[0].second,
              std::string("<\xC3\xA9\xE2\x82\xAC") + "A\xF0\x9F\x90\x8D");
    EXPECT_EQ(root->attributes[1].second, "one two three");
}

TEST(XmlReaderTest, NestingPastTheLimitIsRefusedWhereExpatStops) {
    std::string nested;
    for (int i = 0; i < 70; ++i) nested += "<a>";
    for (int i = 0; i < 70; ++i) nested += "</a>";
    XmlReader reader(nested, 64);
    EXPECT_FALSE(reader.read());
    EXPECT_EQ(reader.error(), "elements nested deeper than 64 at line 1, column 196");
    XmlDocument expat;
    EXPECT_FALSE(expat.parse(nested));
    EXPECT_EQ(reader.error(), expat.error());
}

}  // namespace
}  // namespace engine
