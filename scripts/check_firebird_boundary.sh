#!/bin/sh
# Firebird's own API is used only by the data layer's lowest level, src/db: everything
# above it talks to db::Connection, db::Statement, db::Error, db::ServiceManager and the
# like. Prints every line outside src/db that includes a Firebird header or reaches into
# db::detail, and fails when there is one.
# Usage: check_firebird_boundary.sh SOURCE_FOLDER (the repository's src/)
set -u
src=${1:?usage: check_firebird_boundary.sh SOURCE_FOLDER}
found=$(grep -rnE \
    -e '#[[:space:]]*include[[:space:]]*[<"](firebird/|ibase\.h|iberror\.h|fb_|ib_util)' \
    -e '#[[:space:]]*include[[:space:]]*"db/(firebird_status|parameter_block)\.h"' \
    -e 'db::detail' \
    --include='*.cpp' --include='*.h' "$src" | grep -v "^$src/db/")
if [ -n "$found" ]; then
    echo "Firebird's API used outside src/db:"
    echo "$found"
    exit 1
fi
echo "Firebird's API stays inside src/db."
