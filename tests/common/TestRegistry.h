#pragma once

#include <QObject>
#include <QTest>

#include <functional>
#include <vector>

// Lets one test executable run several test classes, each in a file of its
// own: a class registers itself with REGISTER_TEST(Class), and the module's
// main runs them all, failing if any fails.
class TestRegistry
{
public:
    using Factory = std::function<QObject *()>;

    static std::vector<Factory> &factories()
    {
        static std::vector<Factory> list;
        return list;
    }

    // With a class name as the first argument, runs only that class and
    // hands it the remaining arguments (test functions, Qt Test options).
    static int runAll(int argc, char **argv)
    {
        const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
        bool onlyIsClass = false;
        int failures = 0;
        for (const Factory &make : factories()) {
            QObject *test = make();
            if (test->metaObject()->className() == only)
                onlyIsClass = true;
            delete test;
        }
        for (const Factory &make : factories()) {
            QObject *test = make();
            if (!onlyIsClass)
                failures += QTest::qExec(test, argc, argv);
            else if (test->metaObject()->className() == only) {
                argv[1] = argv[0];
                failures += QTest::qExec(test, argc - 1, argv + 1);
            }
            delete test;
        }
        return failures == 0 ? 0 : 1;
    }
};

struct TestRegistration
{
    explicit TestRegistration(TestRegistry::Factory factory)
    {
        TestRegistry::factories().push_back(std::move(factory));
    }
};

#define REGISTER_TEST(Class) \
    static const TestRegistration registration##Class([] { return new Class; })
