/*
 * Maps one scroll value to the picture offset and position label of a directions screen, using
 * that screen's DirectionsPaging constants.
 */
#include "rules/directions_paging.h"

#include <algorithm>

namespace ixo {

PagePosition PageDirections(const DirectionsPaging &paging, int value)
{
    const int v = std::clamp(value, 0, paging.max);
    PagePosition position;
    // With General paging, value 3 puts the picture's top at -3 * 500 = -1500 twips.
    position.pictureTopTwips = -v * paging.stepTwips;
    if (v == 0)
        position.label = QStringLiteral("Beginning");
    else if (v < paging.endFrom)
        position.label = QStringLiteral("More Available");
    else
        position.label = QStringLiteral("End");
    position.atEnd = v >= paging.endFrom;
    return position;
}

} // namespace ixo
