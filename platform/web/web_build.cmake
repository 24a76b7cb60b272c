# Build settings of the browser edition, read by the top-level file before any target.

# The option parser reports a bad option by throwing; the browser build catches it too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The guides' web pages are made with Debian's python3-markdown.
find_program(ENTROPY_GUIDE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(ENTROPY_GUIDE_PYTHON)
  execute_process(COMMAND ${ENTROPY_GUIDE_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT ENTROPY_GUIDE_PYTHON OR no_markdown)
  message(FATAL_ERROR "The guide's web pages need /usr/bin/python3 with python3-markdown (./scripts/install-deps.sh --web)")
endif()

# The static site: the page, its script and style, the program's .js (its code inside), all in
# one folder that any web server can serve as it is.
function(web_site target)
  set(site ${PROJECT_BINARY_DIR}/site)
  set(page ${PROJECT_SOURCE_DIR}/platform/web/page)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    # The run loop blocks in its waits and in modal dialogs: ASYNCIFY suspends the C++
    # stack there and resumes it on the browser's events.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    # The program's code inside its script: the page needs no fetch, and so runs from a file too.
    -sSINGLE_FILE=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
    -sINCOMING_MODULE_JS_API=arguments,print,printErr,onAbort,noInitialRun,locateFile
   )
  set(copies)
  foreach(f index.html page.js page.css manifest.webmanifest service-worker.js)
    add_custom_command(OUTPUT ${site}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${page}/${f} ${site}/${f}
      DEPENDS ${page}/${f} VERBATIM)
    list(APPEND copies ${site}/${f})
  endforeach()
  # The program's icon, for the browser's tab, the page installed as an app and the About box.
  foreach(pair "packaging/io.github.entropysimulation.svg;icon.svg" "platform/qt/icons/icon-256.png;icon-256.png")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(OUTPUT ${site}/icons/${to}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${from} ${site}/icons/${to}
      DEPENDS ${PROJECT_SOURCE_DIR}/${from} VERBATIM)
    list(APPEND copies ${site}/icons/${to})
  endforeach()
  # The teachers' guide in every language with its pictures, as the About box tells: each
  # guide<.language>.md also as a web page guide<.language>.html, which the browser shows
  # in UTF-8 whatever the server says of .md files.
  file(GLOB_RECURSE guide_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
  foreach(f ${guide_files})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/docs ${f})
    add_custom_command(OUTPUT ${site}/guide/${relative}
      COMMAND ${CMAKE_COMMAND} -E copy ${f} ${site}/guide/${relative}
      DEPENDS ${f} VERBATIM)
    list(APPEND copies ${site}/guide/${relative})
    if(f MATCHES "/guide(\\.([a-z]+))?\\.md$")
      set(language en)
      if(CMAKE_MATCH_2)
        set(language ${CMAKE_MATCH_2})
      endif()
      string(REGEX REPLACE "\\.md$" ".html" page ${site}/guide/${relative})
      add_custom_command(OUTPUT ${page}
        COMMAND ${ENTROPY_GUIDE_PYTHON} ${PROJECT_SOURCE_DIR}/platform/web/guide_page.py ${f} ${page} ${language}
        DEPENDS ${f} ${PROJECT_SOURCE_DIR}/platform/web/guide_page.py VERBATIM)
      list(APPEND copies ${page})
    endif()
  endforeach()
  add_custom_target(${target}-page ALL DEPENDS ${copies})
endfunction()
