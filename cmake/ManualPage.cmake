# cmake -DPROGRAM=<nivetta> -DCHANGELOG=<packaging/changelog> -DOUTPUT=<nivetta.6.gz> -P ManualPage.cmake
# Writes the manual page from the program's own --help (the options table in engine/app/RunOptions.cpp),
# so the two cannot say different things, and compresses it as Debian wants (gzip -9n). The page's
# date is the newest changelog entry's, so the same sources give the same bytes.
# The project's policies: a -P script has none set and warns where they matter.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT help MATCHES "^usage: ")
  message(FATAL_ERROR "${PROGRAM} --help failed (${result}): ${help}")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)

file(STRINGS ${CHANGELOG} trailers REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]")
list(GET trailers 0 newest)
string(REGEX REPLACE "^.*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]).*$" "\\1 \\2 \\3" date "${newest}")
string(REGEX REPLACE "^([0-9]) " "0\\1 " date "${date}")
string(REGEX REPLACE "^([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)$" "\\3 \\2 \\1" date "${date}")
foreach(month Jan:01 Feb:02 Mar:03 Apr:04 May:05 Jun:06 Jul:07 Aug:08 Sep:09 Oct:10 Nov:11 Dec:12)
  string(REPLACE ":" ";" pair ${month})
  list(GET pair 0 name)
  list(GET pair 1 number)
  string(REPLACE " ${name} " "-${number}-" date "${date}")
endforeach()

# Plain text to roff: backslashes and hyphens escaped, no line may start with a control character.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
list(GET lines 1 summary)  # "Plays Nivetta, the nail-art salon game."
roff("${summary}" description)
string(REGEX REPLACE "\\.$" "" name "${summary}")
string(SUBSTRING "${name}" 0 1 first)
string(TOLOWER "${first}" first)
string(SUBSTRING "${name}" 1 -1 rest)
roff("${first}${rest}" name)

set(options "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  ([^ ].*[^ ]|[^ ])   *([^ ].*)$")
    continue()
  endif()
  set(left "${CMAKE_MATCH_1}")
  roff("${CMAKE_MATCH_2}" text)
  # "-h, --help" and "--data-dir DIR": options bold, their arguments italic.
  string(REPLACE ", " ";" names "${left}")
  set(item "")
  foreach(part IN LISTS names)
    string(REGEX MATCH "^([^ ]+)( (.*))?$" _ "${part}")
    roff("${CMAKE_MATCH_1}" flag)
    set(piece "\\fB${flag}\\fR")
    if(CMAKE_MATCH_3)
      roff("${CMAKE_MATCH_3}" argument)
      string(APPEND piece " \\fI${argument}\\fR")
    endif()
    if(item)
      string(APPEND item ", ")
    endif()
    string(APPEND item "${piece}")
  endforeach()
  string(APPEND options ".TP\n${item}\n${text}\n")
endforeach()
if(NOT options)
  message(FATAL_ERROR "no options in ${PROGRAM} --help")
endif()

string(REGEX REPLACE "^nivetta " "" version_only "${version}")
file(WRITE ${OUTPUT}.in
".TH NIVETTA 6 \"${date}\" \"nivetta ${version_only}\" \"Games\"
.SH NAME
nivetta \\- ${name}
.SH SYNOPSIS
.B nivetta
[\\fIOPTION\\fR]...
.SH DESCRIPTION
${description}
.SH OPTIONS
${options}")
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(page ${OUTPUT} NAME_WLE)
file(RENAME ${OUTPUT}.in ${folder}/${page})
execute_process(COMMAND gzip -9nf ${folder}/${page} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${folder}/${page}")
endif()
