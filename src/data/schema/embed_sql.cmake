# Writes OUTPUT, a C++ source defining data::masterSchemaSql() and
# data::companySchemaSql() with the text of MASTER_SQL and COMPANY_SQL as raw UTF-16
# string literals. Long texts are cut at line ends into pieces of a few kilobytes, which
# the compiler joins again, because some compilers limit the length of one literal.
set(delimiter "schema_sql")
set(piece_size 6000)

function(embed_literal file out)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the literal delimiter )${delimiter}\"")
  endif()
  set(literal "")
  string(LENGTH "${text}" remaining)
  while(remaining GREATER piece_size)
    string(SUBSTRING "${text}" 0 ${piece_size} head)
    string(FIND "${head}" "\n" cut REVERSE)
    if(cut EQUAL -1)
      set(cut ${piece_size})
    else()
      math(EXPR cut "${cut} + 1")
    endif()
    string(SUBSTRING "${text}" 0 ${cut} piece)
    string(SUBSTRING "${text}" ${cut} -1 text)
    string(APPEND literal "uR\"${delimiter}(${piece})${delimiter}\"\n        ")
    string(LENGTH "${text}" remaining)
  endwhile()
  string(APPEND literal "uR\"${delimiter}(${text})${delimiter}\"_s")
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

embed_literal("${MASTER_SQL}" master)
embed_literal("${COMPANY_SQL}" company)

file(WRITE "${OUTPUT}.tmp"
  "// Generated from master.sql and company.sql by embed_sql.cmake. Do not edit.\n"
  "#include \"data/schema_scripts.h\"\n\n"
  "using namespace Qt::StringLiterals;\n\n"
  "namespace data {\n\n"
  "QString masterSchemaSql()\n{\n    return ${master};\n}\n\n"
  "QString companySchemaSql()\n{\n    return ${company};\n}\n\n"
  "} // namespace data\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
