"""Reads an SVG picture of drawstat-report with an XML parser and prints,
as JSON, its size, its texts and every element that has a class."""
import json
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"

root = ET.parse(sys.argv[1]).getroot()
if root.tag != SVG + "svg":
    sys.exit("not an SVG picture: " + root.tag)
figures = {"width": root.get("width"), "height": root.get("height"), "viewBox": root.get("viewBox"),
           "texts": [t.text for t in root.iter(SVG + "text")], "elements": []}
for element in root.iter():
    if element.get("class"):
        entry = dict(element.attrib)
        entry["tag"] = element.tag[len(SVG):]
        title = element.find(SVG + "title")
        entry["title"] = title.text if title is not None else None
        figures["elements"].append(entry)
print(json.dumps(figures))
