#include "cogo/CogoTools.h"

#include "cogo/calc/CTriangleDlg.h"

CogoTools::CogoTools() = default;
CogoTools::~CogoTools() = default;

CTriangleDlg& CogoTools::triangle()
{
    if (!m_triangle)
        m_triangle = std::make_unique<CTriangleDlg>();
    return *m_triangle;
}

void CogoTools::ShowTriangle()
{
    triangle().ShowModeless(true);
}
