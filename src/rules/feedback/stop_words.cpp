/*
 * Answers whether a word is one of a fixed list of English function words. The list is turned into
 * a hash set the first time IsStopWord is called and is kept for the rest of the run. Later calls
 * only look the word up in that set.
 */
#include "rules/feedback/stop_words.h"

#include <QSet>
#include <QString>

namespace ixo {

namespace {

const QSet<QString> &stopWords()
{
    // A function-local static initialised by a lambda is built exactly once, even when the first
    // calls come from several threads at once. Every later call returns the same set without
    // rebuilding it.
    static const QSet<QString> words = [] {
        // Every entry is lower-case ASCII with a straight apostrophe. Abbreviations are stored
        // without their final full stop ("e.g", "i.e"). A lookup matches only words already
        // case-folded, written with ' and stripped of that last stop.
        static const char *const list[] = {
            // articles and determiners
            "a", "an", "the", "this", "that", "these", "those", "some", "any", "each", "every", "either", "neither",
            "all", "both", "few", "many", "much", "more", "most", "less", "least", "several", "such", "other",
            "another", "own", "same", "no", "none", "one", "ones",
            // pronouns
            "i", "me", "my", "mine", "myself", "we", "us", "our", "ours", "ourselves", "you", "your", "yours",
            "yourself", "yourselves", "he", "him", "his", "himself", "she", "her", "hers", "herself", "it", "its",
            "itself", "they", "them", "their", "theirs", "themselves", "what", "which", "who", "whom", "whose",
            "whoever", "whatever", "whichever", "someone", "something", "anyone", "anything", "everyone", "everything",
            "nobody", "nothing", "somebody", "anybody", "everybody", "oneself",
            // prepositions
            "about", "above", "across", "after", "against", "along", "among", "around", "as", "at", "before", "behind",
            "below", "beneath", "beside", "besides", "between", "beyond", "by", "despite", "down", "during", "except",
            "for", "from", "in", "inside", "into", "like", "near", "of", "off", "on", "onto", "out", "outside", "over",
            "past", "per", "since", "through", "throughout", "till", "to", "toward", "towards", "under", "underneath",
            "until", "up", "upon", "via", "with", "within", "without",
            // conjunctions
            "and", "but", "or", "nor", "so", "yet", "if", "unless", "because", "although", "though", "while", "whereas",
            "whether", "than", "then", "once", "when", "whenever", "where", "wherever", "why", "how",
            // auxiliary and modal verbs
            "be", "am", "is", "are", "was", "were", "been", "being", "have", "has", "had", "having", "do", "does",
            "did", "doing", "done", "can", "could", "may", "might", "must", "shall", "should", "will", "would", "ought",
            // contractions
            "i'm", "i've", "i'd", "i'll", "you're", "you've", "you'd", "you'll", "he's", "he'd", "he'll", "she's",
            "she'd", "she'll", "it's", "it'd", "it'll", "we're", "we've", "we'd", "we'll", "they're", "they've",
            "they'd", "they'll", "that's", "there's", "here's", "what's", "who's", "let's", "isn't", "aren't", "wasn't",
            "weren't", "hasn't", "haven't", "hadn't", "don't", "doesn't", "didn't", "can't", "cannot", "couldn't",
            "won't", "wouldn't", "shan't", "shouldn't", "mustn't", "mightn't",
            // common adverbs and connectives
            "not", "also", "very", "too", "just", "only", "even", "still", "already", "again", "ever", "never",
            "always", "often", "sometimes", "usually", "here", "there", "now", "thus", "hence", "therefore", "however",
            "moreover", "furthermore", "nevertheless", "nonetheless", "meanwhile", "otherwise", "instead", "indeed",
            "rather", "quite", "perhaps", "maybe", "first", "firstly", "second", "secondly", "third", "thirdly",
            "finally", "lastly", "consequently", "accordingly", "similarly", "likewise", "additionally", "overall",
            "else", "yes", "well", "etc", "e.g", "i.e", "ie", "eg"};
        QSet<QString> set;
        for (const char *word : list)
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words;
}

} // namespace

bool IsStopWord(const QString &word)
{
    // The lookup is exact and case-sensitive: "The" or "don’t" with a curly apostrophe is not
    // found unless the caller folds the case and straightens the apostrophe first.
    return stopWords().contains(word);
}

} // namespace ixo
