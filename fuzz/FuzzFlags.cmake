# A build for fuzzing (-DQM_FUZZ=ON): everything is compiled by clang with
# the address and undefined-behaviour sanitizers and libFuzzer's coverage,
# so a fault inside the program's own code is found, not only in the target.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QM_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++); scripts/fuzz does that.")
endif()
add_compile_options(-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
