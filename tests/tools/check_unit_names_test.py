#!/usr/bin/python3
"""tools/check_unit_names.py: the real tree's batch folders hold no name twice at file scope, and
on small trees a clash of names with internal linkage in one folder fails while the same name in
two folders, inside a function or class, in a comment, or as the same alias passes.

    /usr/bin/python3 tests/tools/check_unit_names_test.py
"""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(REPO / "tools"))
import check_unit_names  # noqa: E402


def problems(files):
    """The checker's findings on a scratch tree: {path: text}."""
    root = Path(tempfile.mkdtemp(prefix="fg_unit_names_"))
    try:
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return check_unit_names.check(root)
    finally:
        shutil.rmtree(root)


def anon(body):
    return "namespace fg {\nnamespace {\n" + body + "\n}  // namespace\n}  // namespace fg\n"


class CheckUnitNames(unittest.TestCase):
    def test_the_source_tree_has_no_clash(self):
        self.assertEqual(check_unit_names.check(REPO), [])

    def test_clashes_within_a_folder_fail_and_names_kept_apart_pass(self):
        cases = [
            # (what, files, clashes expected)
            ("one helper in two files of a folder",
             {"economy/a.cpp": anon("int Twice(int v) { return 2 * v; }"),
              "economy/b.cpp": anon("int Twice(int v) { return v + v; }")}, 1),
            ("an overload in a subfolder of the same folder",
             {"runtime/audio/a.cpp": anon("bool Fail(int code);"),
              "runtime/scene/b.cpp": anon("[[noreturn]] void Fail(const char* why) { throw 1; }")}, 1),
            ("static functions and constants",
             {"tooling/a.cpp": "static int Count() { return 1; }\n",
              "tooling/b.cpp": anon("constexpr const char* kMagic = \"b\";"),
              "tooling/c.cpp": anon("template <typename T>\nT Count(T v) { return v; }\n"
                                    "constexpr int kMagic[] = {1};")}, 2),
            ("types and differing aliases",
             {"net/a.cpp": anon("struct Connection { int fd; };\nusing Json = int;"),
              "net/b.cpp": anon("class Connection;\nusing Json = long;")}, 2),
            ("the same name in two folders",
             {"economy/a.cpp": anon("int Twice(int v) { return 2 * v; }"),
              "rides/b.cpp": anon("int Twice(int v) { return v + v; }")}, 0),
            ("test folders of tests/ batch apart, their subfolders with them",
             {"tests/app/a_test.cpp": anon("int Helper() { return 1; }"),
              "tests/net/b_test.cpp": anon("int Helper() { return 2; }"),
              "tests/runtime/c_test.cpp": anon("int Other() { return 1; }"),
              "tests/runtime/resources/d_test.cpp": anon("int Other() { return 2; }")}, 1),
            # Only Walk clashes.
            ("names inside functions and classes, comments, strings and macros",
             {"player/a.cpp": anon("void Walk() {\n  int step = 0;\n  (void)step;\n}\n"
                                   "struct Body {\n  static int Count();\n};\n"
                                   "// int Count();\nconst char* kText = \"int Count();\";"),
              "player/b.cpp": anon("int step = 0;\nint Count();\nvoid Walk();\n"
                                   "TEST(Walker, Walks) {\n  int kText = 1;\n}\n"
                                   "#define Body(x) x\n")}, 1),
            ("an alias spelled the same, and names with linkage (the linker's to check)",
             {"persistence/a.cpp": anon("using Json = nlohmann::ordered_json;") +
                                   "namespace fg {\nint Shared() { return 1; }\n}\n",
              "persistence/b.cpp": anon("using Json  =  nlohmann::ordered_json;") +
                                   "namespace fg {\nint Shared();\n}\n"}, 0),
            ("programs built on their own are left out",
             {"bench/a.cpp": anon("int Size() { return 1; }"),
              "bench/b.cpp": anon("int Size() { return 2; }")}, 0),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                found = problems(files)
                self.assertEqual(len(found), expected, found)

    def test_a_clash_names_the_folder_the_name_and_both_files(self):
        found = problems({"garbage/a.cpp": anon("int Pick();"),
                          "garbage/sub/b.cpp": anon("float Pick(float);")})
        self.assertEqual(len(found), 1)
        for part in ("garbage:", "'Pick'", "garbage/a.cpp", "garbage/sub/b.cpp"):
            self.assertIn(part, found[0])


if __name__ == "__main__":
    unittest.main()
