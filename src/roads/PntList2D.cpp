/*
 * Turns "PntList2D" elements into lists of vertices and back, as one flat run of numbers in which
 * position and elevation alternate.
 */
#include "roads/PntList2D.h"

#include "platform/landxml/XmlElement.h"
#include "platform/landxml/XmlValue.h"
#include "platform/landxml/XmlWriter.h"

std::vector<PntList2D> readPntLists(const XmlElement& parent)
{
    std::vector<PntList2D> lists;
    for (const XmlElement& child : parent.children) {
        if (!child.is("PntList2D"))
            continue;
        const std::vector<double> numbers = parseXmlNumbers(child.text);
        PntList2D& list = lists.emplace_back();
        // Testing `i + 1` keeps the loop out of an empty list and drops an odd last number: 0 10 5
        // 11 7 gives (0, 10) and (5, 11).
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            list.push_back({numbers[i], numbers[i + 1]});
    }
    return lists;
}

void writePntLists(XmlWriter& out, const std::vector<PntList2D>& lists)
{
    for (const PntList2D& list : lists) {
        std::vector<double> numbers;
        for (const SectionVertex& vertex : list)
            numbers.insert(numbers.end(), {vertex.position, vertex.elevation});
        out.textElement("PntList2D", xmlText(numbers));
    }
}
