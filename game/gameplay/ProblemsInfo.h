#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/ProblemSet.h"
#include "game/state/GameTypes.h"

// Both addends run over startingNumber..endingNumber.
struct AdditionProblemsData {
  int startingNumber = 1;
  int endingNumber = 9;
};

// The subtrahend runs over toSubtractMin..Max, the minuend over fromSubtractMin..Max.
struct SubtractionProblemsData {
  int toSubtractMinValue = 0;
  int toSubtractMaxValue = 5;
  int fromSubtractMinValue = 5;
  int fromSubtractMaxValue = 18;
};

struct MultiplicationAndDivisionProblemsData {
  std::vector<int> tableNumbers;
  int startingMultiplicationMultiple = 1;
  int endingMultiplicationMultiple = 10;
  int maxDivisionMultiple = 10;
  bool divisiorOnlyEvenNumbers = false;
  // Largest divisor a division may show (0: any). A candidate whose drawn divisor is larger divides
  // by its other factor instead, and is left out when both are larger, so an easy board reads
  // "12 ÷ 3" rather than "12 ÷ 4" or "18 ÷ 18".
  int maxDivisor = 0;
  // Whether division may show the facts that need no thinking: "7 ÷ 1" and "9 ÷ 9".
  bool trivialDivisions = true;
};

// Makes the sixteen problems of a board: all results different, so every answer fits one slot.
class ProblemsInfo : public engine::Component {
  ENGINE_COMPONENT(ProblemsInfo)
 public:
  static constexpr int kProblemsPerBoard = 16;
  static constexpr int kProductLimit = 100;  // products of 100 or more are never used
  // A division pool short of sixteen results is rebuilt (new divisor choices) this many times.
  static constexpr int kMaxDivisionPoolAttempts = 20;

  AdditionProblemsData easyAdditionData, mediumAdditionData, hardAdditionData;
  SubtractionProblemsData easySubtractionData, mediumSubtractionData, hardSubtractionData;
  MultiplicationAndDivisionProblemsData easyMultiplicationDivisionData,
      mediumMultiplicationDivisionData, hardMultiplicationDivisionData;

  std::vector<ProblemSet> GetProblems(QV::GameMode mode, QV::DifficultyLevel difficultyLevel) const;

  // The candidate pools in their fixed enumeration order (before the shuffle).
  static std::vector<ProblemSet> AdditionPool(const AdditionProblemsData& data);
  static std::vector<ProblemSet> SubtractionPool(const SubtractionProblemsData& data);
  static std::vector<ProblemSet> MultiplicationPool(
      const MultiplicationAndDivisionProblemsData& data);
  static std::vector<ProblemSet> DivisionPool(const MultiplicationAndDivisionProblemsData& data);
  // Draws up to sixteen problems with pairwise different results from the pool.
  static std::vector<ProblemSet> Draw(std::vector<ProblemSet> pool);
  static int DistinctResults(const std::vector<ProblemSet>& pool);
};
