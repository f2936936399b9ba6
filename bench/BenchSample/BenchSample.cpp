#include "BenchSample.h"

#include "SampleOrganization.h"

#include <QFileInfo>

bool BenchSample::ensure(const QString& strFile, int iPersons, QString* pstrError)
{
    if (QFileInfo::exists(strFile))
        return true;
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = iPersons;
    aOptions.iPhotos = 0;
    aOptions.strTitle = QStringLiteral("Benchmark %1").arg(iPersons);
    return SampleOrganization::write(strFile, aOptions, pstrError);
}
