# Writes the C++ source of a word list for dice from its text, at build time
# and with CMake alone, so that a build of quorvel-cli needs nothing more:
#
#   cmake -DINPUT=list.txt -DOUTPUT=list.cpp -DFUNCTION=name -P word_list_source.cmake
#
# Each line of INPUT is five dice (1 to 6), a tab and a word of lower-case
# letters or hyphens, in the order of the dice; OUTPUT defines
# `quorvel::engine::WordList FUNCTION()` (engine/word_list.h) with the words in
# that order.
file(STRINGS "${INPUT}" lines)
get_filename_component(name "${INPUT}" NAME)
set(text "")
set(ends "")
set(end 0)
set(count 0)
set(previous "")
foreach(line IN LISTS lines)
  math(EXPR number "${count} + 1")
  if(NOT line MATCHES "^([1-6][1-6][1-6][1-6][1-6])\t([a-z-]+)$")
    message(FATAL_ERROR "${INPUT}, line ${number}: not five dice, a tab and a word: '${line}'")
  endif()
  set(dice ${CMAKE_MATCH_1})
  set(word ${CMAKE_MATCH_2})
  if(NOT dice STRGREATER previous)
    message(FATAL_ERROR "${INPUT}: the dice ${dice} do not follow ${previous}")
  endif()
  set(previous ${dice})
  string(LENGTH "${word}" length)
  math(EXPR end "${end} + ${length}")
  set(count ${number})
  # Eight words a line.
  math(EXPR column "${count} % 8")
  if(column EQUAL 1)
    string(APPEND text "\n   ")
    string(APPEND ends "\n   ")
  endif()
  string(APPEND text " \"${word}\"")
  string(APPEND ends " ${end},")
endforeach()

file(WRITE "${OUTPUT}.new" "\
// Written at build time from ${name} by cmake/word_list_source.cmake; do not edit.
#include <cstdint>

#include \"engine/word_list.h\"

namespace quorvel::engine {

namespace {

constexpr char Text[] =${text};

constexpr std::uint32_t Ends[${count}] = {${ends}
};

}  // namespace

WordList ${FUNCTION}() {
    return {{Text, sizeof Text - 1}, Ends};
}

}  // namespace quorvel::engine
")
# Unchanged output keeps its time, so nothing is compiled again.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
