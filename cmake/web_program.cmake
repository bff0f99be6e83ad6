# web_program(program): links a game for the page, as program.js and
# program.wasm. Asyncify lets the game's blocking reads and pauses hand the
# page its turn and carry on where they were; each start makes a module of
# its own (createGame), with the game's state new.
function(web_program program)
  target_link_options(${program} PRIVATE
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE
    -sEXPORT_NAME=createGame
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    -sINCOMING_MODULE_JS_API=[page,print,printErr,arguments,locateFile]
  )
endfunction()
