# The one place where the embedded (List, Conc) pair is chosen.
# TEVORIN_LIST_FILE and TEVORIN_CONC_FILE name the two files that
# resources/ builds into the executable as "List" and "Conc" of type "TEXT".
set(TEVORIN_LIST_FILE "${CMAKE_SOURCE_DIR}/resources/data/dev/List.txt")
set(TEVORIN_CONC_FILE "${CMAKE_SOURCE_DIR}/resources/data/dev/Conc.txt")
