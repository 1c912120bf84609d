"""Every parameterized GoogleTest names its cases with a name generator, the
fourth argument of INSTANTIATE_TEST_SUITE_P: without one, CTest's names end in
an index or in the printed bytes of the parameter, which differ between builds.
GoogleTest itself rejects a generated name that is not a valid name or that
repeats another."""

import re
import unittest
from pathlib import Path

TESTS = Path(__file__).resolve().parent
INSTANTIATION = re.compile(r"\bINSTANTIATE_TEST_SUITE_P\s*\(")


def arguments_at(text, start):
    """The top-level arguments of the call whose "(" ends just before `start`."""
    arguments, current, depth, at = [], "", 1, start
    while depth > 0:
        if text.startswith("//", at):
            at = text.index("\n", at)
            continue
        character = text[at]
        if character in "\"'":
            end = at + 1
            while text[end] != character:
                end += 2 if text[end] == "\\" else 1
            current += text[at:end + 1]
            at = end + 1
            continue
        if character in "([{":
            depth += 1
        elif character in ")]}":
            depth -= 1
        if depth == 1 and character == ",":
            arguments.append(current.strip())
            current = ""
        elif depth > 0:
            current += character
        at += 1
    arguments.append(current.strip())
    return arguments


def unnamed_instantiations(text):
    """(line, prefix) of each instantiation in `text` without a name generator."""
    for found in INSTANTIATION.finditer(text):
        if "//" in text[text.rfind("\n", 0, found.start()) + 1:found.start()]:
            continue  # in a comment
        arguments = arguments_at(text, found.end())
        if len(arguments) < 4:
            yield text.count("\n", 0, found.start()) + 1, arguments[0]


class CaseNames(unittest.TestCase):
    def test_every_parameterized_test_names_its_cases(self):
        unnamed = [f"{path.relative_to(TESTS)}:{line}: {prefix}"
                   for path in sorted(TESTS.rglob("*.cpp"))
                   for line, prefix in unnamed_instantiations(path.read_text(encoding="utf-8"))]
        self.assertEqual(unnamed, [])

    def test_an_instantiation_without_a_generator_is_found(self):
        text = """
            INSTANTIATE_TEST_SUITE_P(Named, Suite, testing::Values(Case{"a, b", f(1, 2)}), CaseName{});
            // INSTANTIATE_TEST_SUITE_P(Commented, Suite, testing::Values(1)) is no call,
            INSTANTIATE_TEST_SUITE_P(
                Unnamed, Suite,
                testing::Values(Case{')', {1, 2}}));  // a comment, ( unbalanced
            INSTANTIATE_TEST_SUITE_P(Lambda, Suite, testing::ValuesIn(Cases),
                                     [](const testing::TestParamInfo<Case>& known) { return known.param.name; });
        """
        self.assertEqual(list(unnamed_instantiations(text)), [(4, "Unnamed")])


if __name__ == "__main__":
    unittest.main()
