#pragma once
// Runs the toolkit's drag of a drag source. The drag is modal (it returns
// when the user drops or cancels), so code that starts one goes through
// here, and tests replace the runner to see the drag without blocking.

#include <QDrag>

#include <functional>

class QDropEvent;

class DragExecutor
{
public:
    using Runner = std::function<Qt::DropAction(QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault)>;

    // Runs the drag (QDrag::exec, or the installed runner) and answers the
    // action taken.
    static Qt::DropAction exec(QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault);
    // An empty runner restores QDrag::exec.
    static void setRunner(const Runner& aRunner);
    // Whether a drag event comes from inside the program. The toolkit asks
    // the running drag for the source, so an event made by hand never has
    // one: the program's own drags also set the main window's flag.
    static bool isInternalDrag(const QDropEvent* pEvent);
};
