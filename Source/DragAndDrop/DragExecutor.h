#pragma once
// Runs the toolkit's drag of a drag source. The drag is modal (it returns
// when the user drops or cancels), so code that starts one goes through
// here, and tests replace the runner to see the drag without blocking.

#include <QDrag>

#include <functional>

class DragExecutor
{
public:
    using Runner = std::function<Qt::DropAction(QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault)>;

    // Runs the drag (QDrag::exec, or the installed runner) and answers the
    // action taken.
    static Qt::DropAction exec(QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault);
    // An empty runner restores QDrag::exec.
    static void setRunner(const Runner& aRunner);
};
