#pragma once

namespace ixo {

// The second Issue topic offered: the number drawn, unless it is the first topic's, in which case the topic
// numbered just below the first (the last of the pool below topic 1).
int SecondTopicNumber(int drawn, int firstTopic, int poolSize);

} // namespace ixo
