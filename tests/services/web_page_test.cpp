/*
 * Feeds HTML text to `parseWebPage` and compares the title and the blocks it gives, in order: what
 * a whole page yields, and what broken markup and bad character references leave.
 */
#include "services/web_page.h"

#include <gtest/gtest.h>

namespace vesk::services {
namespace {

using Kind = WebPage::Block::Kind;

TEST(WebPage, KeepsTitleHeadingsTextAndItemsAndRunsNothing) {
    auto page = parseWebPage(R"(<!DOCTYPE html><html><head><title> 用户&amp;协议 </title>
        <style>h1 { color: red }</style><script>document.write("<p>injected</p>")</script></head>
        <body><h1>第一条</h1><p>欢迎使用
        Vesk学车&#12290;&#x4E2D;</p><!-- <p>hidden</p> --><ul><li>一</li><li><b>二</b>项</li></ul>
        <SCRIPT type="text/javascript">alert(1)</SCRIPT><h2 class="x">第二条</h2>尾声<br>下一行</body></html>)");
    EXPECT_EQ(page.title, "用户&协议");
    // A run of white space becomes one space, bold text joins the item around it, and a line break
    // starts a new paragraph. The paragraph inside the script's string and the one in the comment
    // give no block.
    std::vector<WebPage::Block> expected{{Kind::Heading, 1, "第一条"},  {Kind::Paragraph, 0, "欢迎使用 Vesk学车。中"},
                                         {Kind::Item, 0, "一"},         {Kind::Item, 0, "二项"},
                                         {Kind::Heading, 2, "第二条"},  {Kind::Paragraph, 0, "尾声"},
                                         {Kind::Paragraph, 0, "下一行"}};
    EXPECT_EQ(page.blocks, expected);
}

TEST(WebPage, BrokenMarkupEndsQuietly) {
    for (const char* html : {"", "<", "<p>open", "<script>never closed", "&#xZZ; &bogus;", "<!-- open"}) {
        SCOPED_TRACE(html);
        auto page = parseWebPage(html);
        for (const auto& b : page.blocks) EXPECT_FALSE(b.text.empty());
    }
    EXPECT_EQ(parseWebPage("&#xZZ; &bogus;").blocks.at(0).text, "&#xZZ; &bogus;");
    // References to no character come out as the replacement character, never as a zero byte or broken UTF-8.
    for (const char* html : {"a&#0;b", "a&#xD800;b", "a&#x110000;b", "a&#xFFFFFFFF;b"})
        EXPECT_EQ(parseWebPage(html).blocks.at(0).text, "a\uFFFDb") << html;
    // 0xFFFFFFFF above still fits 32 bits and is replaced; 99999999999 does not, and the reference
    // stays as written.
    EXPECT_EQ(parseWebPage("a&#99999999999;b").blocks.at(0).text, "a&#99999999999;b") << "beyond any number";
}

}  // namespace
}  // namespace vesk::services
