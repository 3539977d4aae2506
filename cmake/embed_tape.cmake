# cmake -DTAPE=<replay> -DOUT=<source> -P embed_tape.cmake: writes a source
# file defining rulesTapeText (net/rules_check.h) as the replay's text. A
# replay is plain ASCII lines, so a raw string holds it as it is.
file(READ ${TAPE} text)
if(text MATCHES "\\)tape\"")
  message(FATAL_ERROR "${TAPE} holds the raw string's closing mark")
endif()
file(WRITE ${OUT} "// Made by cmake/embed_tape.cmake from ${TAPE}; not to be edited.\n"
  "#include \"net/rules_check.h\"\n\n"
  "const char* const rulesTapeText = R\"tape(${text})tape\";\n")
