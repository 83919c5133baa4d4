# Cuts ICU's common data down to the items a program uses, with ICU's own tools: takes the data out of
# Debian's static data archive, keeps the listed items (those missing from the package are skipped),
# and writes the smaller package as an object that defines the same data entry point.
#
# cmake -DARCHIVE=libicudata.a -DITEMS="a.res;curr/b.res;..." -DWORK=<folder> -DOUTPUT=<object>
#       -DAR=ar -DOBJCOPY=objcopy -DICUPKG=icupkg -DGENCCODE=genccode -DCC=cc -P CutIcuData.cmake

cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cutting ICU's data: ${ARGN} failed (${result}):\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/items ${WORK}/out)

# The archive holds one object, e.g. icudt72l_dat.o, whose read-only section is the .dat package and
# whose one symbol (icudt72_dat) is the entry point that ICU's libraries look for.
run(${AR} t ${ARCHIVE})
string(STRIP "${run_output}" member)
if(NOT member MATCHES "^(icudt([0-9]+)[lbe])_dat\\.o$")
  message(FATAL_ERROR "cutting ICU's data: unexpected member \"${member}\" in ${ARCHIVE}")
endif()
set(package ${CMAKE_MATCH_1})
set(entry icudt${CMAKE_MATCH_2})
run(${AR} x ${ARCHIVE} ${member})
run(${OBJCOPY} -O binary --only-section=.rodata ${member} ${package}.dat)

run(${ICUPKG} -l ${package}.dat)
string(REPLACE "\n" ";" present "${run_output}")
set(kept "")
foreach(item ${ITEMS})
  if(item IN_LIST present)
    string(APPEND kept "${item}\n")
  endif()
endforeach()
file(WRITE ${WORK}/items.txt "${kept}")

run(${ICUPKG} -x items.txt -d items ${package}.dat)
run(${ICUPKG} -a items.txt -s items new out/${package}.dat)
run(${GENCCODE} -a gcc -e ${entry} -d out out/${package}.dat)
run(${CC} -c out/${package}_dat.S -o ${OUTPUT})
