// The README's "Using the library" shows examples/hello in full: its C++ block must be the
// example's source, character for character, so that the two cannot drift apart (the example
// itself is built and run by the example checks).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The first ```cpp block after the heading, without the fences; "" when there is none.
std::string cpp_block_after(const std::string& text, const std::string& heading) {
    size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos)
        return "";
    size_t open = text.find("\n```cpp\n", at);
    if (open == std::string::npos)
        return "";
    open += 8;
    size_t close = text.find("\n```\n", open - 1);
    if (close == std::string::npos)
        return "";
    return text.substr(open, close + 1 - open);
}

TEST(ReadmeExample, IsTheHelloExample) {
    const std::string readme = read_file(std::string(ZAN_SOURCE_DIR) + "/README.md");
    const std::string hello = read_file(std::string(ZAN_SOURCE_DIR) + "/examples/hello/hello.cpp");
    ASSERT_FALSE(hello.empty());
    const std::string shown = cpp_block_after(readme, "## Using the library");
    ASSERT_FALSE(shown.empty()) << "no ```cpp block under \"## Using the library\"";
    EXPECT_EQ(shown, hello);
}

TEST(ReadmeExample, BlockFinderTakesTheBlockUnderTheHeading) {
    const std::string text =
        "# T\n```cpp\nnot this\n```\n## Using the library\nSome words.\n```cpp\nint a;\n\nint "
        "b;\n```\n## Next\n```cpp\nnor this\n```\n";
    EXPECT_EQ(cpp_block_after(text, "## Using the library"), "int a;\n\nint b;\n");
    EXPECT_EQ(cpp_block_after("## Using the library\nno code\n", "## Using the library"), "");
}

}  // namespace
