def export(repo, jobs):
    pass
