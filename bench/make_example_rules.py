#!/usr/bin/env python3
"""Writes examples/Rules.txt: a rules file of our own with every catalogued section, sections
of other units, comments and blank lines. Lines end with CR LF and the cost and build-time
lines are in the saver's own layout, so a save without edits gives the file back unchanged.

The catalogue comes from the built program, `krvn-rules list --format csv` over an empty
rules file, so it cannot drift from the one the editor uses. Build first (scripts/build);
the program is looked for in $KRVN_BUILD_DIR or build/, or named with --krvn-rules PATH."""
import argparse
import csv
import io
import os
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent

ARMOUR = ["None", "Light", "Medium", "Heavy", "Building", "CY"]
WEAPONS = ["Rifle", "Rocket", "Cannon", "Laser", "Flame", "Sonic", "Mortar", "Gas"]


def catalogue(program):
    """(header, display name) of every catalogued unit, in catalogue order."""
    listed = subprocess.run([program, "list", "-", "--format", "csv"], input=b"",
                            capture_output=True, check=True).stdout
    rows = csv.DictReader(io.StringIO(listed.decode("utf-8"), newline=""))
    # The display name is the caption behind the faction's letter ("HScout").
    return [(row["header"], row["faction"][0] + row["name"]) for row in rows]


def unit_section(index, header, caption):
    name = caption[1:]
    building = any(w in name for w in ("yard", "Windtrap", "Barracks", "turret", "Refinery",
                                       "Outpost", "Factory", "Hangar", "pad", "Helipad",
                                       "Starport", "Palace"))
    cost = 50 * (2 + (index * 37) % 40)
    build_time = 100 + (index * 53) % 900
    lines = [header, f"// {name}"]
    lines.append(f"TechLevel = {1 + index % 8}")
    lines.append(f"Health = {200 + (index * 71) % 3000}")
    lines.append(f"Armour = {ARMOUR[4] if building else ARMOUR[index % 4]}")
    if not building:
        lines.append(f"Speed = {(index * 13) % 40 / 4 + 1:.1f}")
        lines.append(f"PrimaryWeapon = {WEAPONS[index % len(WEAPONS)]}")
    lines.append(f"Size = {3 if building else 1}")
    lines.append(f"Cost = {cost}")
    lines.append(f"BuildTime = {build_time}")
    lines.append(f"ViewRange = {4 + index % 6}")
    lines.append("Prerequisites = " + ("ConYard" if building else "Barracks"))
    lines.append("")
    return lines


def other_section(name, cost):
    return [f"[{name}]", "Health = 500", "Armour = Light", f"Cost = {cost}",
            "BuildTime = 300", "Speed = 3.0", ""]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    build = pathlib.Path(os.environ.get("KRVN_BUILD_DIR", ROOT / "build"))
    parser.add_argument("--krvn-rules", default=str(build / "cli" / "krvn-rules"),
                        help="the krvn-rules program to take the catalogue from")
    args = parser.parse_args()
    lines = [
        "// Rules of the skirmish game: one section per unit, one line per property.",
        "// Written for the editor's examples and tests; the values are made up.",
        "",
        "[General]",
        "StartingCredits = 5000",
        "SpiceValue = 7",
        "// the harvester is not on any sidebar",
        "",
        "[Harvester]",
        "Health = 1200",
        "Cost = 1000",
        "BuildTime = 600",
        "Speed = 1.5",
        "",
    ]
    for index, (header, caption) in enumerate(catalogue(args.krvn_rules)):
        lines += unit_section(index, header, caption)
        if index % 20 == 10:
            lines += other_section(f"Wreck{index}", 25 * index)
    lines += other_section("MCV", 2000)
    lines += ["// end of the unit list", "[Terrain]", "Sand = 1", "Rock = 2", "Dunes = 3"]
    text = "".join(line + "\r\n" for line in lines)
    (ROOT / "examples" / "Rules.txt").write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main()
