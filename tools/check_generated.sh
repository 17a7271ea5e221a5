#!/usr/bin/env bash
# Fails when a committed generated file is not what its generator writes now.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== generated files"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
python3 tools/gen_salon_tables.py "$tmp"
if ! cmp -s "$tmp" Classes/salon/HairSalonTables.cpp; then
  echo "Classes/salon/HairSalonTables.cpp is not what tools/gen_salon_tables.py writes;"
  echo "run python3 tools/gen_salon_tables.py and commit its output. First differences:"
  diff -u Classes/salon/HairSalonTables.cpp "$tmp" | head -40 || true
  exit 1
fi
