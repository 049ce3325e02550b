/*
 * Picks the second Issue topic, stepping below the first topic when the draw repeats it.
 */
#include "rules/topic_selection.h"

namespace ixo {

int SecondTopicNumber(int drawn, int firstTopic, int poolSize)
{
    if (drawn != firstTopic)
        return drawn;
    const int below = firstTopic - 1;
    return below == 0 ? poolSize : below;
}

} // namespace ixo
