#!/usr/bin/env python3
"""Checks the link graph of the program's libraries against their layers.

The graph is the one CMake links by: tests/layers/CMakeLists.txt writes every library
target of src/ with the project libraries it links (its LINK_LIBRARIES) into a file, one
line a library, "name: linked linked ...". Each library stands on a layer below; a library
may link only libraries of lower layers, so the static libraries never name each other in
a circle and a screen never reaches up to one that opens it (such a screen is handed an
opener by the program instead). A new library is placed on a layer here.

Exit status 0 when every link runs downward; 1, with each offending link and any cycle
named, when not.
"""

import sys

# Lowest first. One line a layer; the libraries of a line may not link each other.
LAYERS = [
    ["depo_db", "depo_schema_sql"],  # the Firebird layer; the schema scripts as text
    ["depo_data"],  # company and master data modules, settings, rights
    # no widgets: sample data, workbook reading and the imports, backup through the service
    # manager, the stock status statement, lots and expiry dates
    [
        "depo_data_support",
        "depo_import",
        "depo_backup",
        "depo_reports_status_query",
        "depo_lots",
    ],
    ["depo_ui", "depo_reports_model"],  # shared widgets; the report template document
    ["depo_reports_render", "depo_history", "depo_signin", "depo_backup_screens"],
    ["depo_reports_designer"],
    ["depo_reports_print"],  # the report module every screen prints through
    # the expiry screen reads the lot totals and prints through the report module
    ["depo_reports_status", "depo_reports_templates", "depo_master", "depo_expiry"],
    ["depo_labels"],
    ["depo_documents"],
    ["depo_count", "depo_import_screens"],  # stand on the documents and the cards
    ["depo_app"],  # the main window hands the lower screens their openers
]


def read_links(path):
    links = {}
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, linked = line.partition(":")
            links[name.strip()] = linked.split()
    return links


def find_cycles(links):
    """Each cycle once, as the list of libraries along it (first repeated at the end)."""
    cycles = []
    seen_cycles = set()
    state = {}  # 1 on the current path, 2 done
    path = []

    def visit(name):
        state[name] = 1
        path.append(name)
        for linked in links.get(name, []):
            if state.get(linked) == 1:
                cycle = path[path.index(linked):] + [linked]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    cycles.append(cycle)
            elif linked not in state:
                visit(linked)
        path.pop()
        state[name] = 2

    for name in sorted(links):
        if name not in state:
            visit(name)
    return cycles


def main(argv):
    if len(argv) != 2:
        print("usage: check_library_layers.py LINKS_FILE", file=sys.stderr)
        return 2
    links = read_links(argv[1])
    if not links:
        print(f"{argv[1]}: no library named", file=sys.stderr)
        return 1
    rank = {name: level for level, names in enumerate(LAYERS) for name in names}
    faults = []
    for name in sorted(links):
        if name not in rank:
            faults.append(f"{name} stands on no layer: place it in {__file__}")
            continue
        for linked in links[name]:
            if linked not in rank:
                faults.append(f"{linked} (linked by {name}) stands on no layer")
            elif rank[linked] >= rank[name]:
                where = "its own layer" if rank[linked] == rank[name] else "a higher layer"
                faults.append(f"{name} links {linked}, which stands on {where}")
    for cycle in find_cycles(links):
        faults.append("link cycle: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the library links of {argv[1]}")
        return 1
    print(f"{len(links)} libraries, every link runs to a lower layer, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
