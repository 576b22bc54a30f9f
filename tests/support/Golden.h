// Golden files: byte-exact outputs kept in the source tree under tests/<folder>/golden and compared with what
// a test wrote. On a difference the written bytes are left beside the test's files as <name>.actual.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <gtest/gtest.h>

// The bytes of a file ("" when it cannot be read).
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes of a golden file ("" when there is none). folder: the tests' folder below tests/ ("savings"); name:
// the golden file's name.
inline std::string GoldenBytes(const std::string& folder, const std::string& name)
{
    const char* root = std::getenv("ZELVO_SOURCE");
    return FileBytes(std::string(root ? root : "") + "/tests/" + folder + "/golden/" + name);
}

inline void ExpectGoldenFile(const std::string& actual, const std::string& folder, const std::string& name)
{
    const std::string golden = GoldenBytes(folder, name);
    EXPECT_FALSE(golden.empty()) << "no golden file " << folder << "/golden/" << name;
    if (actual == golden) return;
    std::ofstream(name + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << name << " differs from its golden file; the output is in " << name << ".actual";
}
