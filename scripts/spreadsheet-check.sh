#!/bin/sh
# Opens the spreadsheet form of the data (--decimal-comma, File > Save data's "CSV for
# spreadsheets with decimal comma") in LibreOffice Calc as a German user's Calc opens
# it: headless, under a German locale made in the scratch folder; every field below the
# header must be a number cell with the file's value, the header cells the names with
# their units. Installs libreoffice-calc (large; not part of CI).
#
#   ./scripts/spreadsheet-check.sh [PROGRAM]     PROGRAM defaults to build/entropy-simulation
set -eu
cd "$(dirname "$0")/.."
program=${1:-build/entropy-simulation}
./scripts/install-deps.sh --spreadsheet
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" 2>/dev/null || true
export LOCPATH=$work LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 HOME=$work

for run in "entropy --seed 1" "entropy --seed 2 --runs 3 --until 20000" "boltzmann --seed 3" \
           "boltzmann --seed 4 --runs 3 --until 3000"; do
    name=$(echo "$run" | tr -d ' -')
    # shellcheck disable=SC2086
    "$program" --simulation $run --decimal-comma --export "$work/$name" 2>/dev/null
    for f in data theory; do cp "$work/$name/$f.csv" "$work/$name-$f.csv"; done
done
# Field separator ';' (59), text delimiter '"' (34), UTF-8 (76), from line 1; the
# number format is the locale's.
(cd "$work" && timeout 300 soffice --headless --infilter="CSV:59,34,76,1" --convert-to fods ./*-data.csv ./*-theory.csv \
    >convert.log 2>&1) || { cat "$work/convert.log" >&2; exit 1; }

python3 - "$work" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0'}
T, O = '{%s}' % ns['table'], '{%s}' % ns['office']
failed = False
for csv in sorted(glob.glob(sys.argv[1] + '/*.csv')):
    rows = [line.rstrip('\n').split(';') for line in open(csv, encoding='utf-8')]
    sheet = ET.parse(csv[:-4] + '.fods').getroot().find('.//table:table', ns)
    cells = []
    for r in sheet.findall('table:table-row', ns):
        row = []
        for c in r.findall('table:table-cell', ns):
            row += [(c.get(O + 'value-type'), c.get(O + 'value'), ''.join(c.itertext()).strip())] * \
                   int(c.get(T + 'number-columns-repeated', '1'))
        cells += [row] * min(int(r.get(T + 'number-rows-repeated', '1')), len(rows))
    numbers = wrong = 0
    for i, row in enumerate(rows):
        for j, field in enumerate(row):
            kind, value, text = cells[i][j] if j < len(cells[i]) else (None, None, '')
            if i == 0:
                wrong += text != field
            elif field:
                expected = float(field.replace(',', '.'))
                if kind != 'float' or abs(float(value) - expected) > 1e-9 * max(1.0, abs(expected)):
                    wrong += 1
                    if wrong < 4: print(f'  {csv}:{i + 1}: field {j + 1} {field!r} read as {kind} {value} {text!r}')
                else:
                    numbers += 1
    print(f'{csv.rsplit("/", 1)[1]}: {len(rows) - 1} rows, {numbers} numbers, {wrong} wrong')
    failed |= wrong > 0
sys.exit(1 if failed else 0)
PY
echo "spreadsheet-check.sh: LibreOffice Calc reads every number of the spreadsheet form as a number"
