/*
 * Builds a strip filled by a single, stretching drawing control.
 */
#include "view/strips/CKRVSectionViewbar.h"

#include "view/CKRVControl.h"

#include <QVBoxLayout>

CKRVSectionViewbar::CKRVSectionViewbar() : m_control(new CKRVControl)
{
    rows().addWidget(m_control, 1);
}
